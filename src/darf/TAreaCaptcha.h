#pragma once
// The rectangle of the SICALC captcha in the snapshot of the hidden browser's page, in snapshot
// pixels: rows L1 to L2, columns C1 to C2. Kept per exercise in the machine settings (key
// ChaveCaptcha(exercise), values "L1", "C1", "L2", "C2").

#include <platform/Resultado.h>

#include <QRect>

struct TAreaCaptcha
{
    int L1 = 296;
    int C1 = 285;
    int L2 = 346;
    int C2 = 464;

    // The defaults with each stored value of the exercise ("2025") that holds an integer.
    static TAreaCaptcha Ler(const QString& exercicio);
    // Writes the four values as the exercise's (creating the key); fails when the store refuses
    // any of them.
    ResultadoSimples Gravar(const QString& exercicio) const;
    // The rectangle from two corners clicked in any order: the smaller row and column first.
    void Definir(const QPoint& canto1, const QPoint& canto2);
    // Columns C1 to C2, rows L1 to L2, both ends included.
    QRect Retangulo() const { return QRect(QPoint(C1, L1), QPoint(C2, L2)); }
};
