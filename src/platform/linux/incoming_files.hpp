#pragma once

#include <webkit2/webkit2.h>

// The engine gives a page no dropped or pasted files. The shell finds them, lets the page read exactly those, and
// scripts/input.js dispatches the event. Only what another program offers is taken, or a page could name any file.
// Event loop only.
namespace pelmarsh_lib {

void accept_dropped_files(WebKitWebView* view);

/// Offers the page the files or the picture on the clipboard. When there are none, or it leaves them, pastes as usual.
void paste_into(WebKitWebView* view);

}  // namespace pelmarsh_lib
