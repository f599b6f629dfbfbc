// The common file dialogs, opened on the user's desktop folder.
#pragma once

#include <windows.h>

#include <string>

struct FileDialogRequest {
  HWND owner = nullptr;
  const wchar_t* title = L"";
  const wchar_t* filter = L"";  // pairs of "name\0pattern\0", ending in "\0"
  const wchar_t* fileName = L"";
  const wchar_t* defaultExtension = nullptr;
};

// The chosen path; empty when the user cancels.
std::wstring AskForFileToOpen(const FileDialogRequest& request);
std::wstring AskForFileToSave(const FileDialogRequest& request);

// Tells in a box over `owner` that saving failed: `lead`, then the reason the
// writer gave (UTF-8).
void ShowSaveFailed(HWND owner, const wchar_t* lead, const std::string& why);
