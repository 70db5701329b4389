// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
#include "web/mirror_parts.h"

#include "web/dom.h"
#include "web/page_contract.h"

using emscripten::val;

// Builds a div for each spin box, readout and picture among the form's accessible children, then
// keeps it in step with the form. The constructor sets what stays fixed, such as id, role and
// range; write() has place() and show() compare the present state with the one stored in the
// MirrorPart and touch the page only where they differ. The of() lookups lead from a Qt object or
// a page element back to its part, as pointers into parts_ that would dangle if the vector grew
// after construction.
MirrorParts::MirrorParts(QWidget &form, const std::string &language)
    : form_(form)
    , container_(dom::create("div"))
{
    container_.set("id", std::string(pageContract::ids::formParts));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form_);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface *child = window->child(i);
        const QAccessible::Role role = child->role();
        MirrorPart part{qobject_cast<QWidget *>(child->object()), child, dom::create("div"), {}, {}};
        val &item = part.element;
        // The cast gives null for an accessible child whose object is not a widget; such a child
        // gets no part.
        if (!part.widget)
            continue;
        // The active descendant is named by this id where the browser has no element references,
        // so the widgets' object names have to differ from each other.
        item.set("id", pageContract::values::partIdPrefix + child->object()->objectName().toStdString());
        dom::setAttribute(item, "aria-label", child->text(QAccessible::Name).toStdString());
        // The range is read through the value interface, so a spin box without one falls through
        // to the last branch and is left out.
        if (role == QAccessible::SpinBox && child->valueInterface()) {
            dom::setAttribute(item, "role", std::string("spinbutton"));
            dom::setAttribute(item, "aria-valuemin", child->valueInterface()->minimumValue().toString().toStdString());
            dom::setAttribute(item, "aria-valuemax", child->valueInterface()->maximumValue().toString().toStdString());
            // With -1 the element can take the focus from a script or a screen reader but stays
            // out of the Tab order.
            item.set("tabIndex", -1);
        } else if (role == QAccessible::EditableText) {
            // A readout: what the form writes there is all it says.
            dom::setAttribute(item, "role", std::string("textbox"));
            dom::setAttribute(item, "aria-readonly", std::string("true"));
            item.set("tabIndex", -1);
        } else if (role == QAccessible::Graphic) {
            // Its name and description are the program's words, in its language.
            dom::setAttribute(item, "role", std::string("img"));
            dom::setAttribute(item, "lang", language);
        } else {
            continue;  // the captions: the boxes' names already
        }
        // Appended before the move below, since item refers to the element inside part.
        container_.call<void>("appendChild", item);
        parts_.push_back(std::move(part));
    }
}

MirrorParts::~MirrorParts()
{
    container_.call<void>("remove");
}

MirrorPart *MirrorParts::of(QObject *object)
{
    // The climb through the parents lets a spin box's inner line edit find the box's part. A null
    // object skips the loop and gives null.
    for (; object; object = object->parent())
        for (MirrorPart &part : parts_)
            if (part.widget == object)
                return &part;
    return nullptr;
}

MirrorPart *MirrorParts::of(const val &element)
{
    for (MirrorPart &part : parts_)
        if (part.element.strictlyEquals(element))
            return &part;
    return nullptr;
}

void MirrorParts::write()
{
    const QPoint origin = form_.mapToGlobal(QPoint());
    for (MirrorPart &part : parts_) {
        place(part, origin);
        show(part);
    }
}

void MirrorParts::place(MirrorPart &part, QPoint formOrigin)
{
    if (!part.widget)
        return;
    // Accessible rectangles are in screen coordinates: with the form at (100, 50), a box at (130,
    // 90) is placed at left 30, top 40.
    const QRect where = part.accessible->rect().translated(-formOrigin);
    if (where == part.placed)
        return;
    part.placed = where;
    val style = part.element["style"];
    style.set("left", std::to_string(where.x()) + "px");
    style.set("top", std::to_string(where.y()) + "px");
    style.set("width", std::to_string(where.width()) + "px");
    style.set("height", std::to_string(where.height()) + "px");
}

void MirrorParts::show(MirrorPart &part)
{
    const QString text = part.accessible->role() == QAccessible::Graphic
                             ? part.accessible->text(QAccessible::Description)
                             : part.accessible->text(QAccessible::Value).trimmed();
    if (text == part.shown)
        return;
    part.shown = text;
    if (part.accessible->role() == QAccessible::Graphic) {
        // An attribute rather than a hidden element's text, which Chromium
        // reads once and never again.
        dom::setAttribute(part.element, "aria-description", text.toStdString());
    } else if (QAccessibleValueInterface *value = part.accessible->valueInterface()) {
        // The number, and the text as well where the box holds one that is
        // not just that number (empty, or typed and not yet confirmed).
        const QString number = value->currentValue().toString();
        dom::setAttribute(part.element, "aria-valuenow", number.toStdString());
        // Text "45" with the number 45 removes aria-valuetext; an emptied box still at 45 keeps
        // aria-valuenow "45" and gets an empty aria-valuetext.
        dom::setAttribute(part.element, "aria-valuetext", text == number ? val::null() : val(text.toStdString()));
    } else {
        part.element.set("textContent", text.toStdString());
    }
}
