/*
 * Holds the fixed value tables as constant data. Sex, skill and size rows pair their texts with a
 * pointer to a HorseRecord flag, so a caller sets or reads the flag through the row; colour rows
 * carry texts alone. The data page addresses rows by position, so the order matters as much as the
 * content.
 */
#include "app/register/horse_values.hpp"

namespace hb::app::horse_register::values {

using R = HorseRecord;

// The data page pairs these rows by position with its tap handlers, and chooseSex(3) means the
// fourth row, FEDEZŐMÉN. Moving a row means moving its handler too.
const std::array<Sex, 5> sexes{{
    {"CB_kanca", "KANCA", &R::neme_kanca, "Kanca", "Mare", "Stute", false},
    {"CB_men", "MÉN", &R::neme_men, "Mén", "Stallion", "Hengst", true},
    {"CB_tenyeszkanca", "TENYÉSZKANCA", &R::neme_tenyeszkanca, "Tenyészkanca", "Breeding mare", "Zuchtstute", false},
    {"CB_fedezomen", "FEDEZŐMÉN", &R::neme_fedezomen, "Fedezőmén", "Breeding stallion", "Zuchthengst", true},
    {"CB_herelt", "HERÉLT", &R::neme_herelt, "Herélt", "Gelding", "Wallach", true},
}};

// Pick-list row k shows entry k - 1, so row 1 is Fekete.
const std::array<Colour, 17> colours{{
    {"Fekete", "Black", "Schwarz"},
    {"Sötétpej", "Dark bay", "Dunkelbraun"},
    {"Pej", "Bay", "Braun"},
    {"Sárga", "Chestnut", "Kastanie"},
    {"Deres", "Roan", "Rötlich-grau"},
    {"Fakó", "Dun", "Graubraun"},
    {"Szürke", "Grey", "Grau"},
    {"Sárgásfehér", "Yellowish white", "Gelbliches Weiß"},
    {"Sárga tarka", "Skewbald", "Scheckig"},
    {"Nyárifekete", "Summer black", "Sommer schwarz"},
    {"Tűzött sárga", "Stapled yellow", "Gelb geheftet"},
    {"Sötétsárga", "Dark yellow", "Dunkelgelb"},
    {"Világospej", "Bright bay", "Heller braun"},
    {"Albínó", "Albino", "Albino"},
    {"Almás deres", "Apple frost", "Apfelfrost"},
    {"Fekete tarka", "Piebald", "Schecke"},
    {"Tigristarka", "Leopard", "Leopard"},
}};

// The flag pointer ties a row to its key, so this order may differ from the record's.
const std::array<Skill, 14> skills{{
    {"Fogathajtás", &R::keszseg_fogathajtas},
    {"Díjlovaglás", &R::keszseg_dijlovaglas},
    {"Díjugratás", &R::keszseg_dijugratas},
    {"Military", &R::keszseg_military},
    {"Voltizs", &R::keszseg_voltizs},
    {"Western", &R::keszseg_western},
    {"Távlovaglás", &R::keszseg_tavlovaglas},
    {"Hobbi", &R::keszseg_hobbi},
    {"Ügető", &R::keszseg_ugeto},
    {"Galopp", &R::keszseg_galopp},
    {"Lovaspóló", &R::keszseg_lovaspolo},
    {"Iskolaló", &R::keszseg_iskolalo},
    {"Tenyésztés", &R::keszseg_tenyesztes},
    {"Egyéb", &R::keszseg_egyeb},
}};

// The ranges are caption text; choosing a row sets its flag and reads no height.
const std::array<SizeClass, 4> sizes{{
    {"CB_size_S", "S 160 - 163", &R::size_s, "S"},
    {"CB_size_M", "M 164 - 168", &R::size_m, "M"},
    {"CB_size_L", "L 169 - 173", &R::size_l, "L"},
    {"CB_size_XL", "XL 174 - +", &R::size_xl, "XL"},
}};

}  // namespace hb::app::horse_register::values
