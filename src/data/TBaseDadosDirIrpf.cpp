// TBaseDados: the tax program's folders of the active exercise and the four before it.

#include "TBaseDados.h"

// Fills the table of folder paths, one slot per year counting back from the current exercise, and
// reads it by that offset: with exercise 2025, slot 0 is looked up as 2025 and slot 2 as 2023.
QString TBaseDados::MensagemDirIrpf(const std::function<QString(const QString& ano)>& localizar)
{
    const QString naoEncontrado = QStringLiteral("Não foi encontrado diretório do IRPF");
    OnProgresso(QStringLiteral("Identificando diretorios Imposto de Renda."), 2, 2);
    const int exercicio = FExercicio.Ano();
    for (int i = 0; i < int(FCaminhosIrpf.size()); ++i) {
        const QString pasta = localizar ? localizar(QString::number(exercicio - i)) : QString();
        // A slot without a folder holds the message text, so a non-empty entry is not proof of a
        // path.
        FCaminhosIrpf[size_t(i)] = pasta.trimmed().isEmpty() ? naoEncontrado : pasta;
    }
    if (FProgresso)
        FProgresso->DefinirTexto(QString());
    return FCaminhosIrpf[0];
}

QString TBaseDados::CaminhoIrpf(int anosAntes) const
{
    if (anosAntes < 0 || anosAntes >= int(FCaminhosIrpf.size()))
        return QString();
    return FCaminhosIrpf[size_t(anosAntes)];
}
