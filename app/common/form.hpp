#pragma once
// A form declared once, as a table of its fields: the row's node, the record
// keys its parts hold, the placeholder of each part in hu/en/de, the kind and
// the check. The one table drives drawing the rows (the shared builder),
// reading a record into the form, the form into the record, the placeholder
// rules and the checks. A row may hold several keys (a date: year, month and
// day; a text in three languages) or none (a password that is never stored);
// a form may cover only part of a record.
//
//   const form::Field<Entry> kFields[] = {
//       form::text<Entry>("LOGIN_TEXT_INPUT_MAIL", "mailTX", &Entry::email, texts::placeholderMail)
//           .check(form::Required, texts::noMail).at(kRowBox),
//   };
//   form::Form<Entry> f(kFields);
//   f.draw(side, look);        // once; the rows' nodes are kept as handles
//   f.showPlaceholders("hu");  // every part reads its placeholder
//   f.onSubmit([this] { BT_SAVE(); });  // Enter on the last input
//   if (const auto bad = f.check(lang)) return;  // the first failing row shows its error
//   Entry e; f.write(e);
//
// Drawing, by kind, inside the row's box (design units of the form's parent):
//   Text, Number: an input field, the holder named after the row holding the
//     text field named after the part (build::input); a row of several parts
//     is a group named after the row, its parts side by side, each input's
//     holder named "<part>_IN". Each holds one line that shrinks, then ends
//     in "…"; so do a tick's caption and a pick's chosen text.
//   Date: three parts side by side (year twice the width of month and day).
//   Tick: a group named after the row with the tap area "BT", the box, the
//     mark named after the part, and the caption "cb_nameTX".
//   Pick: the holder named after the row with the tap area "BT" and the chosen
//     text named after the part (a label: the choosing is the screen's).
//
// Entry state: the form knows of each text part whether it holds an entry.
// A part that shows the placeholder or error text the form put there holds
// none, nor does an empty one; a part holds an entry once the user edits it
// (whatever the typing reads), or when a record read or fill() puts a text
// there. Text that code outside the form writes into a part counts as an
// entry from then on, unless it is empty. write() takes texts as they stand
// (Entry::AsShown) or reads a part without an entry as "" (Entry::Typed).
//
// check() tests the rows in table order and stops at the first failing one,
// writing its error text into the failing part (in the language given; an
// unknown code keeps the text). The checks read a part as not filled also
// when its entry is exactly its placeholder or its row's error text in any
// language: to the door's forms a typed "Email" is no address, and an error
// left in the field fails the next tap too.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/common/texts.hpp"
#include "app/common/values.hpp"
#include "platform/ui/node.hpp"

namespace hb::app::form {

// A text put into a field by code. The same text, neither typed nor being
// edited, leaves the node as it is: rewritten, it would be repainted, and a
// page refilled with mostly the same values would repaint all of it.
inline void showText(ui::TextNode& node, std::string text) {
    if (node.text() == text && !node.holdsUserEntry() && !node.selected() && node.caret() == text.size() &&
        node.scroll() == 0)
        return;
    node.setText(std::move(text));
}

enum class Kind { Text, Number, Tick, Pick, Date };
enum Check : unsigned { NoCheck = 0, Required = 1, Number = 2, Email = 4 };
enum class Entry { AsShown, Typed };

template <class R>
using Member = std::variant<std::monostate, std::string R::*, bool R::*, double R::*>;

inline constexpr std::size_t kMaxParts = 3;

template <class R>
struct Part {
    const char* node = nullptr;
    Member<R> member{};
    Tr placeholder{};
};

template <class R>
struct Field {
    const char* row = nullptr;
    Kind kind = Kind::Text;
    std::array<Part<R>, kMaxParts> parts{};
    std::size_t count = 1;
    unsigned checks = NoCheck;
    Tr error{};
    ui::Rect box{};
    bool password = false;

    Field check(unsigned c, Tr e = {}) const {
        Field f = *this;
        f.checks = c;
        f.error = e;
        return f;
    }
    Field at(ui::Rect b) const {
        Field f = *this;
        f.box = b;
        return f;
    }
    Field masked() const {
        Field f = *this;
        f.password = true;
        return f;
    }
};

template <class R>
Field<R> text(const char* row, const char* node, Member<R> member, Tr placeholder) {
    return {row, Kind::Text, {Part<R>{node, member, placeholder}}, 1};
}
template <class R>
Field<R> number(const char* row, const char* node, Member<R> member, Tr placeholder) {
    return {row, Kind::Number, {Part<R>{node, member, placeholder}}, 1, Number};
}
template <class R>
Field<R> tick(const char* row, const char* mark, bool R::*member, Tr caption) {
    return {row, Kind::Tick, {Part<R>{mark, member, caption}}, 1};
}
template <class R>
Field<R> pick(const char* row, const char* node, std::string R::*member, Tr placeholder) {
    return {row, Kind::Pick, {Part<R>{node, member, placeholder}}, 1};
}
template <class R>
Field<R> date(const char* row, Part<R> year, Part<R> month, Part<R> day) {
    return {row, Kind::Date, {year, month, day}, 3};
}
// Texts side by side in one row, one key each (a text in three languages).
template <class R>
Field<R> texts(const char* row, Part<R> first, Part<R> second, Part<R> third) {
    return {row, Kind::Text, {first, second, third}, 3};
}

// --- What the template shares, written once.

struct RowLook {
    double textSize = 26;  // of the entered text
    double textDrop = 0;   // the text's top lowered by this, its bottom kept
    bool clip = false;     // the row clips what runs out of its box
};

// One row's nodes, found once when it is drawn.
struct DrawnRow {
    ui::Node* row = nullptr;
    ui::Node* tap = nullptr;  // the tap area (the text field itself for inputs)
    std::array<ui::Node*, kMaxParts> parts{};
    ui::TextNode* caption = nullptr;  // a tick's
};

struct RowPlan {
    const char* row;
    Kind kind;
    std::array<const char*, kMaxParts> nodes;
    std::array<Tr, kMaxParts> placeholders;
    std::size_t count;
    ui::Rect box;
    bool password;
};
DrawnRow drawRow(ui::Node& parent, const RowPlan& plan, const RowLook& look);

// Whether `text` reads as one of the texts in any language.
bool readsAsOneOf(std::string_view text, const Tr& placeholder, const Tr& error);
// One '@' between a non-empty name and a domain holding a dot inside it, no blanks.
bool looksLikeEmail(std::string_view text);
// Whether an entry passes the checks (Required aside: the caller tells "no entry").
bool passes(unsigned checks, std::string_view entry, bool noEntry);

template <class R>
class Form {
public:
    explicit Form(std::span<const Field<R>> fields) : fields_(fields.begin(), fields.end()) {}

    void draw(ui::Node& parent, const RowLook& look = {}) {
        drawn_.clear();
        shows_.clear();
        for (const Field<R>& f : fields_) {
            RowPlan plan{f.row, f.kind, {}, {}, f.count, f.box, f.password};
            Shows drawnWith;  // the builder writes the Hungarian placeholders
            for (std::size_t p = 0; p < f.count; ++p) {
                plan.nodes[p] = f.parts[p].node;
                plan.placeholders[p] = f.parts[p].placeholder;
                if (f.kind != Kind::Tick) drawnWith[p] = std::string(f.parts[p].placeholder.hu);
            }
            drawn_.push_back(drawRow(parent, plan, look));
            shows_.push_back(drawnWith);
        }
    }

    std::size_t size() const { return fields_.size(); }
    const Field<R>& field(std::size_t i) const { return fields_.at(i); }
    ui::Node& row(std::size_t i) const { return *drawn_.at(i).row; }
    ui::Node& tapArea(std::size_t i) const { return *drawn_.at(i).tap; }
    // The text field of a part (not of a tick).
    ui::TextNode& text(std::size_t i, std::size_t part = 0) const {
        return static_cast<ui::TextNode&>(partNode(i, part));
    }
    // A tick's mark: shown when ticked.
    ui::Node& mark(std::size_t i) const { return partNode(i, 0); }

    // Every text part shows its placeholder, every tick its caption.
    void showPlaceholders(std::string_view lang) {
        for (std::size_t i = 0; i < size(); ++i)
            if (fields_[i].kind == Kind::Tick) {
                if (const auto chosen = inLanguage(fields_[i].parts[0].placeholder, lang)) showText(caption(i), *chosen);
            } else {
                for (std::size_t p = 0; p < fields_[i].count; ++p) show(i, p, fields_[i].parts[p].placeholder, lang);
            }
    }

    // Whether a text part holds an entry (see "Entry state" above).
    bool holdsEntry(std::size_t i, std::size_t part = 0) const {
        const ui::TextNode& t = text(i, part);
        if (t.text().empty()) return false;
        if (t.holdsUserEntry()) return true;
        const std::optional<std::string>& shown = shows_.at(i).at(part);
        return !shown || t.text() != *shown;  // written over since the form showed its placeholder
    }

    // A text put into a part as an entry: an opening value, a choice.
    void fill(std::size_t i, std::string entry, std::size_t part = 0) {
        showText(text(i, part), std::move(entry));
        shows_.at(i).at(part).reset();
    }

    // Enter on the form's last input runs the action (the form's main button).
    void onSubmit(std::function<void()> action) {
        for (std::size_t i = size(); i-- > 0;)
            if (fields_[i].kind != Kind::Tick && fields_[i].kind != Kind::Pick)
                return text(i, fields_[i].count - 1).onSubmit(std::move(action));
    }

    // Empties a row's texts (a tap into the field).
    void clear(std::size_t i) {
        if (fields_.at(i).kind == Kind::Tick) return;
        for (std::size_t p = 0; p < fields_[i].count; ++p) fill(i, "", p);
    }

    // The record into the form; an empty text or a number that is not one
    // shows the part's placeholder.
    void read(const R& record, std::string_view lang) {
        for (std::size_t i = 0; i < size(); ++i) {
            const Field<R>& f = fields_[i];
            for (std::size_t p = 0; p < f.count; ++p) {
                const Part<R>& part = f.parts[p];
                if (std::holds_alternative<std::monostate>(part.member)) continue;
                if (f.kind == Kind::Tick) {
                    mark(i).setVisible(flagOf(record, part.member));
                    continue;
                }
                const std::optional<std::string> shown = textOf(record, part.member);
                if (shown && !shown->empty())
                    fill(i, *shown, p);
                else if (!show(i, p, part.placeholder, lang))
                    fill(i, "", p);
            }
        }
    }

    // The form into the record: only the keys the form holds.
    void write(R& record, Entry entry = Entry::AsShown) const {
        for (std::size_t i = 0; i < size(); ++i) {
            const Field<R>& f = fields_[i];
            for (std::size_t p = 0; p < f.count; ++p) {
                const Part<R>& part = f.parts[p];
                if (f.kind == Kind::Tick) {
                    store(record, part.member, mark(i).visible() ? "true" : "", mark(i).visible());
                    continue;
                }
                const std::string& shown = text(i, p).text();
                const std::string value = entry == Entry::Typed && !holdsEntry(i, p) ? std::string() : shown;
                store(record, part.member, value, !value.empty());
            }
        }
    }

    // The first row, in table order, whose entry fails its checks; its error
    // text is then shown in the failing part. No value: all pass.
    std::optional<std::size_t> check(std::string_view lang) {
        for (std::size_t i = 0; i < size(); ++i) {
            const Field<R>& f = fields_[i];
            if (f.checks == NoCheck || f.kind == Kind::Tick) continue;
            for (std::size_t p = 0; p < f.count; ++p) {
                const std::string& t = text(i, p).text();
                const bool none = !holdsEntry(i, p) || readsAsOneOf(t, f.parts[p].placeholder, f.error);
                if (passes(f.checks, none ? std::string_view() : std::string_view(t), none)) continue;
                show(i, p, f.error, lang);
                return i;
            }
        }
        return std::nullopt;
    }

    // A part's dotted path below the form's parent, for log lines.
    std::string pathOf(std::size_t i, std::size_t part = 0) const {
        const Field<R>& f = fields_.at(i);
        const std::string node = f.parts.at(part).node;
        if (f.count > 1) return std::string(f.row) + "." + node + "_IN." + node;
        return std::string(f.row) + "." + node;
    }

private:
    ui::Node& partNode(std::size_t i, std::size_t part) const { return *drawn_.at(i).parts.at(part); }
    ui::TextNode& caption(std::size_t i) const { return *drawn_.at(i).caption; }

    // A placeholder or error text into a part, in `lang`; false, and the part
    // as it was, for an unknown code.
    bool show(std::size_t i, std::size_t part, const Tr& shown, std::string_view lang) {
        const auto chosen = inLanguage(shown, lang);
        if (!chosen) return false;
        showText(text(i, part), *chosen);
        shows_.at(i).at(part) = *chosen;
        return true;
    }
    static bool flagOf(const R& record, const Member<R>& m) {
        if (const auto* b = std::get_if<bool R::*>(&m)) return record.**b;
        if (const auto* s = std::get_if<std::string R::*>(&m)) return !(record.**s).empty();
        if (const auto* d = std::get_if<double R::*>(&m)) return record.**d != 0 && record.**d == record.**d;
        return false;
    }
    static std::optional<std::string> textOf(const R& record, const Member<R>& m) {
        if (const auto* s = std::get_if<std::string R::*>(&m)) return record.**s;
        if (const auto* d = std::get_if<double R::*>(&m)) {
            const double v = record.**d;
            return v == v ? std::optional<std::string>(numberText(v)) : std::nullopt;
        }
        if (const auto* b = std::get_if<bool R::*>(&m)) return record.**b ? "true" : "";
        return std::nullopt;
    }
    static void store(R& record, const Member<R>& m, const std::string& value, bool flag) {
        if (const auto* s = std::get_if<std::string R::*>(&m)) record.**s = value;
        if (const auto* d = std::get_if<double R::*>(&m)) record.**d = textNumber(value);
        if (const auto* b = std::get_if<bool R::*>(&m)) record.**b = flag;
    }

    // Per part: the placeholder or error text the form last showed there;
    // none once it put an entry there.
    using Shows = std::array<std::optional<std::string>, kMaxParts>;

    std::vector<Field<R>> fields_;
    std::vector<DrawnRow> drawn_;
    std::vector<Shows> shows_;
};

}  // namespace hb::app::form
