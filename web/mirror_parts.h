// SPDX-FileCopyrightText: 2026 TELMARO contributors
// SPDX-License-Identifier: MIT
// The form's parts as page elements a screen reader reads: each angle box
// a spin button with its value and range, each readout a read-only text,
// the picture an image with its description, each placed over its part of
// the form, unseen, in one container of the page's (the browser build
// only).
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <emscripten/val.h>

#include <string>
#include <vector>

/// One part of the form and the page element that stands for it.
struct MirrorPart {
    QPointer<QWidget> widget;
    QAccessibleInterface *accessible;
    emscripten::val element;
    QString shown;  ///< what the element says now
    QRect placed;   ///< where it is, in the form
};

class MirrorParts {
public:
    /// The parts of form's accessible children (the captions are the boxes'
    /// names already), in their container, not yet in the page; language
    /// is the program's words', which the picture's description is in.
    MirrorParts(QWidget &form, const std::string &language);
    /// The container taken out of the page.
    ~MirrorParts();
    MirrorParts(const MirrorParts &) = delete;
    MirrorParts &operator=(const MirrorParts &) = delete;

    const emscripten::val &container() const { return container_; }
    std::vector<MirrorPart> &all() { return parts_; }

    /// The part of object, or of the nearest of its parents that has one.
    MirrorPart *of(QObject *object);
    /// The part whose element this is.
    MirrorPart *of(const emscripten::val &element);

    /// Each part placed where its widget is and saying what it says now;
    /// only what changed is written.
    void write();

private:
    void place(MirrorPart &part, QPoint formOrigin);
    void show(MirrorPart &part);

    QWidget &form_;
    emscripten::val container_;
    std::vector<MirrorPart> parts_;
};
