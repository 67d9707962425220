// The "Tag" property of components, 0 when never set.

#include "Tag.h"

#include <QObject>
#include <QVariant>

int Tag(const QObject* objeto)
{
    return objeto ? objeto->property("Tag").toInt() : 0;
}

void DefinirTag(QObject* objeto, int tag)
{
    if (objeto)
        objeto->setProperty("Tag", tag);
}
