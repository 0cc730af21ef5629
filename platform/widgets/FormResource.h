#pragma once

#include "platform/CString.h"
#include "platform/gui/CRect.h"

class QWidget;
class QFont;
using UINT = unsigned int;

// Dialog templates, menus and toolbars are Qt Designer forms compiled into
// the program as resources: ":/dialogs/<id>.ui", ":/menus/<id>.ui",
// ":/toolbars/<id>.ui" (each library brings its own, velmora_forms in
// cmake/VelmoraForms.cmake). Every control and command carries its numeric id
// in the dynamic property "ctrlId" (static texts without one use 65535).
//
// A form whose top widget has the dynamic property "dialogUnits" set is laid
// out in dialog units: the geometry of the form and of every control with an
// id is converted to pixels with the form's font, x by a quarter of the
// average character width and y by an eighth of the character height,
// rounding each edge to the nearest pixel.

enum class FormKind { dialog, menu, toolbar };

bool HasFormResource(FormKind kind, UINT id);
// The form's top widget, made with the parent; null when the resource is
// missing or cannot be read.
QWidget* LoadFormResource(FormKind kind, UINT id, QWidget* parent);

// The window title of a form without making its windows; empty when missing.
CString FormTitle(FormKind kind, UINT id);

// The average character width and the height of a font, the units of
// dialog-unit layouts.
CSize DialogBaseUnits(const QFont& font);
// A rectangle in dialog units mapped to pixels for the font.
CRect MapDialogRect(const CRect& dialogUnits, const QFont& font);
