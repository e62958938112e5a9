#pragma once
// A_UGYFEL_LISTA_MC: the staff customer list, a 640-wide page of 100 row
// places A_UL_L_ITEM_1 .. A_UL_L_ITEM_100 in the rows panel A_UGYFEL_LISTA,
// which the list's drag scrolling moves; above them a toolbar with the
// search button, and the folded search panel KERESO_INPUT_MC with its three
// choices KERESO_SZURO_1 .. 3 (name, e-mail, phone).
//
// A walk reads ugyfel_lista/1, 2, 3 ... one at a time, filling a row for
// each record that passes the search, and ends at the first number without
// a record, at the 100th row, or when its run flag is cleared. A new walk
// ends the one under way: its answers still on their way are dropped.
#include <array>
#include <cstdint>
#include <optional>

#include "app/common/record_number.hpp"
#include "app/common/record_walk.hpp"
#include "app/common/screen.hpp"
#include "app/offers/customer_rows.hpp"

namespace hb::app {
class App;
}

namespace hb::app::offers {

class Offers;

class CustomerListScreen : public Screen {
public:
    static constexpr int kRows = 100;

    CustomerListScreen(App& app, Offers& offers);

    // Every row place cleared and the walk from customer 1 (the list's clearing).
    void clearAndWalk();
    // The search panel and the choices folded, in `seconds`.
    void foldSearch(double seconds);
    // The customer a row shows (none for a cleared row or one whose record
    // numbers no customer).
    std::optional<CustomerNumber> rowCustomer(int row) const;

    // --- Tap handlers.
    void UGYFEL_KERESO_SZUROK();  // the walk stops, the search panel unfolds
    void UGYFEL_KERESO_SZURO_1();  // name
    void UGYFEL_KERESO_SZURO_2();  // e-mail
    void UGYFEL_KERESO_SZURO_3();  // phone
    void ugyfel_kereses_input_focusInHandler();
    void UGYFEL_KERESO_START();   // the typed text taken: the list again
    void A_LOAD_ID_UGYFEL(int row);

private:
    struct Row {
        std::optional<CustomerNumber> customer;
        ui::Node* place = nullptr;
        ui::TextNode *name = nullptr, *email = nullptr, *phone = nullptr, *number = nullptr, *language = nullptr;
        ui::Node* mark = nullptr;  // pipa_kor
        ui::Node* markFace = nullptr;
        ui::Node *tick = nullptr, *cross = nullptr, *euro = nullptr;
    };

    void build(ui::Node& page) override;
    void drawToolbar(ui::Node& page);
    void drawSearch(ui::Node& page);
    void drawRow(int n);
    void clearRow(int n);
    void fill(Row& row, const CustomerRow& content);
    WalkStep A_LOAD_UGYFEL_LISTA(std::int64_t number, const std::optional<backend::Json>& record);
    WalkStep A_LOAD_UGYFEL_LISTA_LOOP();
    void choose(CustomerFilter filter);

    App& app_;
    Offers& offers_;
    ui::Node* rows_ = nullptr;  // A_UGYFEL_LISTA
    ui::Node* searchPanel_ = nullptr;
    ui::TextNode* input_ = nullptr;
    std::array<ui::Node*, 3> choices_{};
    std::array<Row, kRows + 1> places_{};  // places_[n] is A_UL_L_ITEM_<n>
    RecordWalk walk_;
};

}  // namespace hb::app::offers
