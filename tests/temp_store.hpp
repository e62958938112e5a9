#pragma once
// An embedded back end on a fresh temporary folder, removed afterwards: the
// fixture of the suites that test the store on its own.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backend/embedded/embedded_backend.hpp"
#include "platform/loop/loop.hpp"
#include "tests/testkit/temp_folder.hpp"

namespace hb::testing {

struct TempStore {
    explicit TempStore(const std::string& stem, backend::EmbeddedOptions options = {})
        : folder(testkit::uniqueTempFolder(stem)),
          backend(std::make_unique<backend::EmbeddedBackend>(loop, folder, options)) {}
    ~TempStore() {
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    std::filesystem::path folder;
    loop::ManualClock clock;
    loop::Loop loop{clock};
    std::unique_ptr<backend::EmbeddedBackend> backend;
};

}  // namespace hb::testing
