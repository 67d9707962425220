#pragma once
// The base of each legacy store's migration: the store's class works through the driver
// (TBaseDados) with what every store migration shares — the proved copy in Dados/Conversao, the
// log lines, the progress, the yearly connection inside the driver's transaction, the tally of
// the store and the deletion of migrated files after the commit.

#include <data/TBaseDados.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>

class TMigracaoArquivo
{
public:
    explicit TMigracaoArquivo(TBaseDados& base);

protected:
    using ECopia = TBaseDados::ECopia;
    using enum TBaseDados::ESlot;

    // The start every store migration shares: the last error cleared, the store's slot marked
    // as not migrated, the progress text shown and the start line logged.
    void Iniciar(const QString& rotina, int slot, const QString& progresso, const QString& inicio,
                 const QString& detalhe);

    void Log(const QString& rotina, const QString& passo, const QString& detalhe = QString());
    // DIR_P/Dados[/nome], resolved.
    QString Dados(const QString& nome = QString()) const;
    // DIR_P/Dados/nome as the log details spell it (the name as given, not resolved).
    QString DetalheDados(const QString& nome) const;
    // The exercise the driver works on.
    const TExercicio& Exercicio() const { return FBase.FExercicio; }
    // The yearly connection the driver's transaction runs on; throws when it cannot be opened.
    QSqlDatabase Banco();
    ECopia ProvarCopia(const QString& rotina, const QString& nome, const QString& pasta,
                       const QString& arquivo, int slot, QString& hash);
    void ApagarDepois(const QString& caminho, const QString& rotina, const QString& nome);
    int NovaContagem(const QString& arquivo);
    void OnProgresso(const QString& texto, int posicao, int maximo);

    TBaseDados& FBase;
    QString& FErroDescricao;
    QList<TBaseDados::TContagem>& FContagens;
    std::array<bool, 16>& FXmlMigrado;
};
