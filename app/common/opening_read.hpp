#pragma once
// The one read a screen issues when it opens on a record: the answer is
// handled only while that opening is current (AnswerGuard). A number that
// makes no path, or a read that cannot be issued, closes the guard, so no
// answer comes; the read not issued also shows the banner under `who`.
//
//   readForOpening(db, trouble, answers_, "LOAD_LO_A_ADATLAP", number, paths::horse,
//                  [this](std::optional<Json> record) { show(record); });
#include <cstdint>
#include <utility>

#include "app/common/answer_guard.hpp"
#include "app/common/trouble.hpp"
#include "platform/backend/database.hpp"

namespace hb::app {

template <class MakePath, class Handler>
void readForOpening(backend::Database& database, const Trouble& trouble, AnswerGuard& answers, const char* who,
                    double number, MakePath&& makePath, Handler&& onAnswer) {
    const auto place = trouble.path(who, [&] { return makePath(number); });
    if (!place) return answers.close();
    const auto ticket = answers.open(static_cast<std::int64_t>(number));
    if (!database.readOnce(*place, answers.guard(ticket, std::forward<Handler>(onAnswer)))) {
        answers.close();
        trouble.report(who, "read not issued");
    }
}

}  // namespace hb::app
