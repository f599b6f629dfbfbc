#include "app/skin_choice_win.h"

std::wstring ReadStoredSkinChoice() { return L"1"; }
void ApplyCurrentSkinUnrecorded() {}
void RestoreSkinChoice(const std::wstring&) {}
void OnSkinSelected() {}
