#pragma once

class CWnd;

// A window that hears its number fields and colour combos: each change,
// typed key, keyboard step and gain of focus names the field; a decimal
// field or colour combo losing the focus names none. Heard at once, inside
// the field's own handling, and often several times for one change: each is
// a request to read and check the values again.
class CNumberFieldParent {
public:
    virtual void OnNumberField(CWnd* field) = 0;

protected:
    ~CNumberFieldParent() = default;
};

// Tells the field's parent of the moment, when it listens.
void NotifyNumberFieldParent(const CWnd& field, CWnd* changed);
