#pragma once
// The application's screen table: the 44 rows with the screen object of each,
// in drawing order. The shell lays out and moves what the table names.
#include <string>

#include "app/shell/screens.hpp"

namespace hb::app {

const shell::ScreenTable& screenTable();
const shell::ScreenRow& screenRow(const std::string& name);

}  // namespace hb::app
