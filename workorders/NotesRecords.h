#pragma once
// The notes written for a design: a companion file beside it, the design's path with the first
// letter of its extension turned into "N" (ROSE.DST gives ROSE.NST), read as up to 20 fixed
// records of 81 bytes, 79 of text and a line end each. The notes pane only reads it.
#include <string>
#include <vector>

namespace tolv {

inline constexpr int kNotesRecords = 20;
inline constexpr int kNotesRecordBytes = 81;
inline constexpr int kNotesLineBytes = 79;

// The notes path of a design path; empty for a path too short to have an extension.
std::string NotesPathFor(const std::string& designPath);

// The text records of a notes file (Windows-1252 bytes, 79 a line at most): as many as the file
// holds, up to 20, the last one shorter when the file ends inside it. Empty when it cannot be read.
std::vector<std::string> ReadNotesRecords(const std::string& notesPath);

// Where the notes pane writes character `column` of line `row`: a cell 7 pixels wide from x = 10,
// vertically centred on y = 50 + 15 x row.
inline int NotesCellLeft(int column) { return 10 + 7 * column; }
inline int NotesLineCentre(int row) { return 50 + 15 * row; }

}  // namespace tolv
