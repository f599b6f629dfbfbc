// Copying what was read: Ctrl+C and the fields' right-click menu
// "复制全部信息" put the eight fields on the clipboard as Unicode text, one
// "caption value" line each.
#pragma once

void OnCopyAllFields();

// The fields' right-click menu, at a point of the screen.
void OnFieldsContextMenu(int x, int y);
