#pragma once
// A screen's widget, action or label as a test reaches it: by its object name.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The first child of that type and name under `tela` (searched through every level); a missing
// one fails the test and answers null.
template <typename T>
T* Filho(const QObject& tela, const char* nome)
{
    T* filho = tela.findChild<T*>(QString::fromUtf8(nome));
    EXPECT_NE(filho, nullptr) << "sem " << nome;
    return filho;
}
