#pragma once
// UJ_LO_MC, the new-horse screen: a 640 x 7000 page holding the wizard's two
// pages, the data page UJ_LO_ADATLAP and the pedigree page UJ_LO_SZARMAZAS,
// exactly one of them visible.
#include <memory>

#include "app/common/screen.hpp"

namespace hb::app {
class App;
}

namespace hb::app::horse_register {

class NewHorseDataPage;
class NewHorsePedigreePage;
class PickList;

class NewHorseScreen : public Screen {
public:
    NewHorseScreen(App& app, PickList& colours, PickList& skills);
    ~NewHorseScreen() override;

    NewHorseDataPage& dataPage() { return *data_; }
    NewHorsePedigreePage& pedigreePage() { return *pedigree_; }
    void showDataPage();
    void showPedigreePage();

private:
    void build(ui::Node& backing) override;
    void show(bool dataPage);

    App& app_;
    PickList& colours_;
    PickList& skills_;
    std::unique_ptr<NewHorseDataPage> data_;
    std::unique_ptr<NewHorsePedigreePage> pedigree_;
};

}  // namespace hb::app::horse_register
