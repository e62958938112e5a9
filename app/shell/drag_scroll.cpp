#include "app/shell/drag_scroll.hpp"

#include <algorithm>

#include "app/common/builder.hpp"
#include "app/shell/shell.hpp"

namespace hb::app::shell {

namespace {
constexpr double kSlideSeconds = 0.5;
constexpr double kStripRestY = 40;
}  // namespace

const std::vector<DragScrollRow>& dragScrollTable() {
    using enum DragAxis;
    // L = 0 stands for the drawing area's height, read at each test.
    static const std::vector<DragScrollRow> table{
        {"AUJLOA", "a_ujloas", "UJ_LO_MC", Vertical, 0, 3},
        {"A_LO_AS", "a_lo_ads", "A_L_LO_ADATLAP_MC", Vertical, 0, 3},
        {"ALOADS", "a_lo_adszs", "A_L_LO_SZARMAZAS_MC", Vertical, 0, 3},
        {"ALLIS", "alo_lis", "LOVAK_LISTA_MC.LO_LISTA", Vertical, 0, 4},
        {"A_PRT", "a_prit", "A_PRINT_MC", Vertical, 200, 4},
        {"ALOKEP", "a_lo_kepfr", "A_LO_KEPEK_MC", Vertical, 0, 5},
        {"ALOVID", "a_lo_vids", "A_LO_VIDEOK_MC", Vertical, 0, 5},
        {"ALORGEN", "a_lorontmap", "A_LO_RONTGEN_MAPPAK_MC", Vertical, 0, 5},
        {"ALOROKEP", "a_loronkep", "A_LO_RONTGEN_KEPEK_MC", Vertical, 0, 5},
        {"AKEPNA", "alokenag", "A_KEP_NAGYITAS_MC", Vertical, 300, 5},
        {"AORRIP", "aorrips", "A_LO_ORVOSI_RIPORT_MC", Vertical, 0, 5},
        {"ALOSZER", "aloszerzs", "A_LO_SZERZODES_MC", Vertical, 0, 5},
        {"EL", "lo_lista", "U_LO_ELADO_LISTA", Vertical, 0, 6},
        {"AL", "lo_adatlap", "U_LO_ELADO_ADATLAP", Vertical, 0, 6},
        {"AL_KEPEK", "lo_a_kepek", "U_LO_ELADO_ADATLAP.E_L_KEPEK_MC.E_L_KEPEK_LIST", Horizontal, 200, 6},
        {"AL_VIDEOK", "lo_a_videok", "U_LO_ELADO_ADATLAP.E_L_VIDEOK_MC.E_L_VIDEOK_LIST", Horizontal, 200, 6},
        {"UELORONT", "aelront", "U_LO_ELADO_RONTGEN", Vertical, 0, 6},
        {"AELRIP", "aelorip", "U_LO_ELADO_RIPORT", Vertical, 0, 6},
        {"PEDIT", "u_profil_edit", "USER_ADATLAP_USER", Vertical, 0, 7},
        {"AUELAIM", "u_e_l_ajim", "U_EL_AJANLATOK_MC.U_EL_AJANLATOK_LISTA", Vertical, 0, 7},
        {"AUSREGAJ", "ausereg", "USER_ADATLAP_REG", Vertical, 0, 7},
        {"ALOlGIL", "a_e_l_gid", "A_AJANLATOK_MC.A_AJANLAT_LISTA", Vertical, 0, 8},
        {"ALOIDL", "a_e_l_loid", "A_AJANLATOK_LO_ID_MC.A_AJANLATOK_LISTA_LO_ID", Vertical, 0, 8},
        {"AUDAT", "a_e_l_udat", "A_AJANLAT_USERADATOK_MC.A_AJANLAT_UADAT", Vertical, 0, 8},
        {"AULKEZ", "a_u_l_kez", "A_UGYFEL_LISTA_MC.A_UGYFEL_LISTA", Vertical, 0, 8},
        {"AULSDAT", "a_u_adls", "A_UGYFEL_ADATLAP_MC.A_UGY_A_DATA", Vertical, 0, 8},
    };
    return table;
}

DragScroll::DragScroll(const DragScrollRow& row, ui::Node& content, ui::Scene& scene, tween::Tweener& tweener)
    : row_(row), content_(content), scene_(scene), tweener_(tweener) {
    // A page dragged up and down costs a copy of its bands while it holds still inside.
    if (row_.axis == DragAxis::Vertical) content_.setPaintedInBands(true);
    pressListener_ = content_.on(ui::PointerKind::Press, [this](const ui::PointerEvent& e) { onMouseDown(e); });
}

DragScroll::~DragScroll() {
    content_.off(pressListener_);
    stopListening();
}

void DragScroll::zero() {
    mouse_down = false;
    mouse_LastPos = movie_LastPos = mouse_OriPos = mouse_DifPos = 0;
}

void DragScroll::zeroPressAndTarget() {
    mouse_down = false;
    movie_LastPos = mouse_DifPos = 0;
}

double DragScroll::boundedTarget() const {
    // Content shorter than the limit has no room to move: the only bound is 0.
    const double lowest = std::min(0.0, limit() - extent());
    return std::clamp(mouse_DifPos, lowest, 0.0);
}

void DragScroll::bringIntoView(const ui::Rect& part, double top, double bottom) {
    if (row_.axis != DragAxis::Vertical || (part.y >= top && part.bottom() <= bottom)) return;
    // A third down the room, so that what follows it shows too.
    const double wanted = top + std::max(0.0, (bottom - top - part.h) / 3);
    const double target =
        std::clamp(content_.y() + (wanted - part.y) / unit(), std::min(0.0, limit() - extent()), 0.0);
    mouse_DifPos = target;
    slideTo(target);
}

void DragScroll::onMouseDown(const ui::PointerEvent& e) {
    mouse_down = true;
    mouse_LastPos = pointer(e);
    movie_LastPos = row_.axis == DragAxis::Vertical ? content_.y() : content_.x();
    if (moveListener_ == 0)
        moveListener_ = content_.on(ui::PointerKind::Move, [this](const ui::PointerEvent& ev) { onMouseMove(ev); });
    // A release anywhere ends the drag, not only one over the content: a finger
    // lifted outside would otherwise leave the drag stuck until the next press.
    if (releaseListener_ == 0)
        releaseListener_ =
            scene_.onStage(ui::PointerKind::Release, [this](const ui::PointerEvent& ev) { onMouseUp(ev); });
}

void DragScroll::onMouseMove(const ui::PointerEvent& e) {
    if (!mouse_down) return;
    mouse_OriPos = pointer(e);
    mouse_DifPos = movie_LastPos + mouse_OriPos - mouse_LastPos;
    const double target = mouse_DifPos;
    const double room = extent() - limit();
    if (row_.axis == DragAxis::Vertical) {
        if (target > 0)
            slideTo(0);
        else if (-target <= room)
            slideTo(target);
    } else {
        if (target >= 0)
            slideTo(0);
        else if (-target <= room)
            slideTo(target);
    }
    // Past the lower limit nothing slides: the content keeps the last accepted target.
}

void DragScroll::onMouseUp(const ui::PointerEvent&) {
    mouse_down = false;
    stopListening();
}

double DragScroll::limit() const {
    if (row_.limit != 0) return row_.limit;
    // The drawing area's height in the units the content's position and extent
    // are kept in: a list inside a scaled screen would otherwise stop short of
    // its end by the scale's difference.
    return scene_.height() / unit();
}

double DragScroll::unit() const {
    const ui::Node* holder = content_.parent();
    const double u = holder ? holder->toStage({0, 1}).y - holder->toStage({0, 0}).y : 1;
    return u > 0 ? u : 1;
}

double DragScroll::extent() const {
    // Measured from the content's own top when its drawing starts below it
    // (a list's rows under the screen's controls), so that the drag reaches
    // the last row and not a row's offset short of it.
    const ui::Rect b = content_.localBounds();
    return row_.axis == DragAxis::Vertical ? (b.h + std::max(0.0, b.y)) * content_.scaleY()
                                           : (b.w + std::max(0.0, b.x)) * content_.scaleX();
}

double DragScroll::pointer(const ui::PointerEvent& e) const {
    return row_.axis == DragAxis::Vertical ? e.stage.y : e.stage.x;
}

void DragScroll::slideTo(double target) {
    // Both coordinates every time: the rest coordinate is written again with each slide.
    if (row_.axis == DragAxis::Vertical)
        tweener_.moveTo(content_, 0, target, kSlideSeconds);
    else
        tweener_.moveTo(content_, target, kStripRestY, kSlideSeconds);
}

void DragScroll::stopListening() {
    if (moveListener_ != 0) content_.off(moveListener_);
    if (releaseListener_ != 0) scene_.offStage(releaseListener_);
    moveListener_ = releaseListener_ = 0;
}

void Shell::attachDragScrolls() {
    auto& p = platform_;
    for (const auto& row : dragScrollTable()) {
        // Screens whose drawing is not there yet get empty containers along the
        // path, so the instance works as soon as the page is filled.
        ui::Node& content = build::ensurePath(p.scene.root(), row.content);
        auto drag = std::make_unique<DragScroll>(row, content, p.scene, p.tweener);
        drag->zero();
        drags_[row.state] = std::move(drag);
    }
    p.scene.setFocusFollower([this](ui::TextNode& field) { bringIntoSight(field); });
}

void Shell::bringIntoSight(const ui::TextNode& field) {
    // The innermost drag scroll that holds the field moves it.
    for (const ui::Node* n = &field; n; n = n->parent())
        for (auto& [state, drag] : drags_) {
            if (&drag->content() != n) continue;
            const double H = platform_.scene.height();
            const double top = std::clamp(header_.node().stageBounds().bottom(), 0.0, H);
            const double bottom = std::clamp(footer_.node().stageBounds().y, top, H);
            const ui::Rect& box = field.box();
            const ui::Point from = field.toStage({box.x, box.y}), to = field.toStage({box.right(), box.bottom()});
            drag->bringIntoView({from.x, from.y, to.x - from.x, to.y - from.y}, top, bottom);
            return;
        }
}

DragScroll& Shell::drag(const std::string& state) { return *drags_.at(state); }

}  // namespace hb::app::shell
