#include "app/accounts/accounts.hpp"
#include "app/shell/shell.hpp"
