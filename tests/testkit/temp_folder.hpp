#pragma once
// A folder name under the system's temporary folder that no other test uses;
// the folder itself is not created.
#include <filesystem>
#include <string>

namespace hb::testkit {
std::filesystem::path uniqueTempFolder(const std::string& stem);
}
