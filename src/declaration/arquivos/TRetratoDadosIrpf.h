#pragma once
// What one pass over the taxpayers sees of a tax program's data folder: the folder's entries and
// the declaration index, each read once at the start of the pass, so that asking about every
// taxpayer (and every spouse) costs no listing of the folder nor a read of the index.

#include "TIndiceDeclaracoes.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class TRetratoDadosIrpf
{
public:
    // The data folder of the tax program installed in `pastaPrograma`, for the exercise `ano`:
    // one listing of the folder and one read of the index, whose name is found among the
    // entries whatever its letter case. An absent folder gives a picture without entries; a
    // missing or unreadable index one without index.
    static std::shared_ptr<const TRetratoDadosIrpf> Ler(const QString& ano,
                                                        const QString& pastaPrograma);

    const QString& Ano() const { return FAno; }
    const QString& PastaPrograma() const { return FPastaPrograma; }
    // The data folder as on disk ("" when the program has none).
    const QString& PastaDados() const { return FPastaDados; }
    // The entry of the data folder with that name, ignoring letter case, as on disk; "" when the
    // folder holds none.
    QString Entrada(const QString& nome) const;
    // The index, when it could be read; else why not.
    const TIndiceDeclaracoes* Indice() const { return FIndice ? &*FIndice : nullptr; }
    const QString& ErroIndice() const { return FErroIndice; }

    // The taxpayer's declaration file as TIndiceDeclaracoes::ArquivoDeclaracao finds it, the
    // taxpayer's folder looked up in the listing: "" at once when the folder is absent.
    QString ArquivoDeclaracao(const QString& cpf) const;

private:
    QString FAno;
    QString FPastaPrograma;
    QString FPastaDados;
    QSet<QString> FNomes;                // as on disk
    QHash<QString, QString> FEntradas;   // name in small letters -> name on disk (first sorted)
    std::optional<TIndiceDeclaracoes> FIndice;
    QString FErroIndice;
};
