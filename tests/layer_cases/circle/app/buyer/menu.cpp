#include "app/accounts/accounts.hpp"
