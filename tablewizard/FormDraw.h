#pragma once
// Placeholder pictures of the form elements a cell can hold, drawn over the cell's text area.

class QPainter;
class QPalette;
class QRect;
struct TFormData;

// Draws the element into area (the text rectangle of its merge group), placed by the cell's
// horizontal (0 left, 1 centre, 2 right) and vertical (0 top, 1 middle, 2 bottom) alignment.
// Captions take the painter's current font.
void DrawFormElement(QPainter& painter, const QPalette& palette, const TFormData& element,
                     const QRect& area, int align, int valign);
