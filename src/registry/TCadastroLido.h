#pragma once
// Every registry row read at once, for a pass over many taxpayers (the refresh from the tax
// program): the rows with their pending flags and group descriptions in one query each, kept by
// CPF, so that looking a taxpayer up costs no query.

#include <data/TExercicio.h>

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <vector>

class TContribuinte;

class TCadastroLido
{
public:
    // Reads every row of the exercise's registry now; when the reading fails every look-up goes
    // to the database.
    static TCadastroLido Ler(const TExercicio& exercicio);

    // What TContribuinte::LerContribuinte(cpf) gives, as the rows stood when read: true and
    // `reg` filled for a registered CPF; false and `reg` cleared for one that was not. A CPF
    // given to Esquecer is read from the database again.
    bool LerContribuinte(TContribuinte& reg, const QString& cpf) const;
    // The CPF's row changed (or was inserted) since the read.
    void Esquecer(const QString& cpf);

private:
    struct TLinha
    {
        std::vector<QVariant> Valores;   // in the columns' order
        int Pendencias = 0;
        int Vencidas = 0;
        QString Grupo;
    };
    bool FLido = false;
    QSqlRecord FColunas;   // the columns, without values
    QHash<QString, TLinha> FLinhas;
    QSet<QString> FEsquecidos;
};
