#pragma once
// What the horse list and print page suites and benchmarks share: stored
// horses seeded before the start, and a photo library that answers every file
// it is given without copying it.
#include <filesystem>
#include <vector>

#include "tests/horselist_fixture.hpp"
#include "tests/testkit/harness.hpp"

namespace hb::horselist_fixture {

inline void seedHorses(testkit::Harness& h, const std::vector<Json>& horses) {
    for (const Json& r : horses) h.seed("lovak/adatlap/" + r["idn"].dump(), r);
}

// A photo library that is there or not, and takes or refuses every file.
class AnsweringLibrary : public device::PhotoLibrary {
public:
    AnsweringLibrary(loop::Loop& loop, bool available, bool takes) : loop_(loop), available_(available), takes_(takes) {}
    bool available() const override { return available_; }
    std::string version() const override { return "answering"; }
    device::Permission permission() const override { return device::Permission::Authorised; }
    void requestPermission(PermissionHandler) override {}
    void pick(int, int, PickHandler) override {}
    void load(const device::PickedPhoto&, int, int, LoadHandler) override {}
    void addToLibrary(const std::filesystem::path& file, AddHandler done) override {
        offered = std::filesystem::exists(file);
        loop_.post([done = std::move(done), ok = takes_] { done(ok); });
    }
    bool offered = false;  // a file stood where it was given

private:
    loop::Loop& loop_;
    bool available_, takes_;
};

}  // namespace hb::horselist_fixture
