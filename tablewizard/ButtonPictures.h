#pragma once
// The pictures of the wizard's buttons and of the form element kinds, drawn at run time so the
// plug-in needs no files beside it.

#include <QIcon>

enum class TPicture {
    NewTable, SaveAs, InsertRow, InsertColumn, DeleteRow, DeleteColumn, DistributeRows,
    DistributeColumns, Merge, Split, TableProperties, RowHeight, ColumnWidth, MergeCentre,
    AlignLeft, AlignCenter, AlignRight, VAlignTop, VAlignMiddle, VAlignBottom, Borders,
};

QIcon WizardPicture(TPicture picture);
// A picture of a form element kind (0 .. 6) of size x size pixels.
QIcon FormKindPicture(int kind, int size);
