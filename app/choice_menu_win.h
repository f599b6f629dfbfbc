// A menu of choices below the read button: the phones attached, or the
// bootloaders, when a read finds more than one.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Shows the items in the menu and returns the index of the one picked;
// nothing when the menu was dismissed (or could not be made).
std::optional<size_t> PickBelowReadButton(const std::vector<std::wstring>& items);
