#pragma once
// What the eight thread panes share: the texts of their commands and their toolbar images.
#include <wx/artprov.h>
#include <wx/bitmap.h>

#include <string>

namespace tolv {

struct ThreadCommandText {
  int id;
  const char* menuItem;
  const char* prompt;  // status prompt and tooltip
};

// The texts of command `id`; the catalog panes' menu calls 156 "Information".
const ThreadCommandText& ThreadCommandTextOf(int id, bool catalogMenu = false);

// A 16 x 16 toolbar image from the art provider, or a plain square where it has none.
wxBitmap ThreadToolBitmap(const wxArtID& artId);
// A spool in a thread colour: the colour commands' image.
wxBitmap ThreadSpoolBitmap();

}  // namespace tolv
