/*
 * Binds each read to the generation current when it is issued, and turns a path that cannot be
 * built and a refused read into the same false result with the banner shown.
 */
#include "app/horselist/horse_reads.hpp"

#include "app/app.hpp"

namespace hb::app::horselist {

bool HorseReads::read(double number, Answer answer) {
    auto& p = app_.platform();
    // Taken before the read is issued, so a restart that comes before the answer makes the
    // comparison in the callback fail.
    const auto walk = generation_.value();
    bool issued = false;
    try {
        const backend::Path path = backend::Path::parse("lovak/adatlap") / number;
        issued = p.backend.database().readOnce(path, [this, walk, answer = std::move(answer)](
                                                         std::optional<nlohmann::json> record) {
            if (!generation_.current(walk)) return;
            app_.shell.CONNECTED_INTERNET();
            answer(std::move(record));
        });
    } catch (const backend::PathError& e) {
        p.log.trace(name_, e.what());
    }
    if (!issued) {
        p.log.trace(name_, "read of horse " + numberText(number) + " not issued");
        app_.shell.ERROR_NO_INTERNET();
    }
    return issued;
}

}  // namespace hb::app::horselist
