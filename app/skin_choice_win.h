// The skin choice in the combo box and its record in config.ini.
#pragma once

#include <string>

// Reads the stored choice (default "1").
std::wstring ReadStoredSkinChoice();
// Applies the combo box's current item without recording it.
void ApplyCurrentSkinUnrecorded();
// Restores a stored choice read at start.
void RestoreSkinChoice(const std::wstring& stored);
// The combo box's item-selected handler.
void OnSkinSelected();
