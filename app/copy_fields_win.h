// Copying what was read: Ctrl+C and the fields' right-click menu
// "复制全部信息" put the eight fields on the clipboard as Unicode text, one
// "caption value" line each.
#pragma once

#include <windows.h>

#include <string>

void OnCopyAllFields();

// Puts Unicode text on the clipboard; false when the clipboard could not be had.
bool PutTextOnClipboard(HWND owner, const std::wstring& text);

// The fields' right-click menu, at a point of the screen: "复制全部信息",
// "更多信息…" and "保存报告…".
void OnFieldsContextMenu(int x, int y);
