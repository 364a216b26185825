#pragma once
// The content of the open document as undo keeps it: the document's own bytes, written and read
// by the document writer and reader, with the view (centre and scales) and the client size left
// out, since moving, zooming and resizing are not changes of the document. Whatever the writer
// saves is therefore part of every snapshot, and restoring one is exact.

#include <string>
#include <string_view>

#include "document/UndoHistory.h"

namespace curvix {

class Plotter;

// The document's bytes with the view and the client size written as zero.
std::string ContentSnapshot(Plotter& plotter);

// Gives the Plotter the settings and functions of a snapshot while it keeps its view; draws
// nothing. False, with nothing changed, when the bytes are no snapshot; std::bad_alloc, with
// nothing changed either, when memory runs out.
bool RestoreContent(std::string_view snapshot, Plotter& plotter);

// The content with the values the free globals of the functions have now.
DocumentState StateOf(Plotter& plotter);
// Gives the Plotter the content of the state and the free globals their values, as RestoreContent
// does; false, with nothing changed, when the content is no snapshot. All or nothing also when
// memory runs out (std::bad_alloc).
bool RestoreState(const DocumentState& state, Plotter& plotter);

inline constexpr const char* kNoMemoryForHistoryStepMessage =
    "Not enough memory to undo or redo this step.";

} // namespace curvix
