#pragma once
// The "Tag" number that marks components for the colour-scheme and layout passes, kept as an
// integer dynamic property of the object.

class QObject;

int Tag(const QObject* objeto);
void DefinirTag(QObject* objeto, int tag);
