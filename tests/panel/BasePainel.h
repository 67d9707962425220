#pragma once
// What the home panel tests share: the registry fixture of the exercise 2025 (six taxpayers in
// every state the counters count, two groups), a fake window that gives the panels that
// exercise, and fake declarations with and without a receipt in the tax program's folder.

#include "../registry/BaseCarga.h"

#include <panel/telas/IAnfitriaoPainel.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QStringList>

class TAnfitriaoFalso : public IAnfitriaoPainel
{
public:
    TExercicio Exercicio() const override { return FExercicio; }
    int LocalizaDeclaracaoAtiva(const QString&) const override { return -1; }
    void AbrirAreaTrabalho(const QString& cpf, const QString& nome, bool abrirBens) override
    {
        FAbertas << cpf + u'|' + nome + (abrirBens ? QStringLiteral("|bens") : QString());
    }
    void AbrirAreaTrabalhoAnoBase(const QString& cpf, const QString& nome,
                                  const QString& anoBase) override
    {
        FAnosBase << anoBase;
        AbrirAreaTrabalho(cpf, nome, false);
    }
    EPagina PaginaAtiva() const override { return FPagina; }
    void AtivarMeuPainel() override { FPagina = EPagina::MeuPainel; }
    void RegistrarEvento(const QString& nome, const QString& valor) override
    {
        FEventos << nome + u'=' + valor;
    }

    // The window's exercise, on the program's data module (the fixture's).
    TExercicio FExercicio = TExercicio(2025).ComLocalizadorIrpf(&PastaProgramaIrpf);
    EPagina FPagina = EPagina::MeuPainel;
    QStringList FAbertas;
    QStringList FAnosBase;   // of the 2019 panel's openings
    QStringList FEventos;
};

class BasePainel : public BaseCarga
{
protected:
    struct TLinhaFixture
    {
        QString cpf, nome, status, receita;
        int fechado, saldo, pendencias, grupo, tabela;
    };

    void SetUp() override
    {
        BaseCarga::SetUp();
        Executar(
            EConexao::fdcFiscorCfg,
            QStringLiteral("INSERT INTO Grupo (GrupoId, Descricao) VALUES (1, 'G1'), (2, 'G2')"));
    }

    // A: not started, not transmitted, negative balance, 2 pending items, G1; B: in progress,
    // transmitted, G1; C: closed, transmitted; D: closed, in the tax authority's fine mesh, G2;
    // E: in progress, not transmitted; F: not started, processed, 1 pending item, G2.
    void SemearFixture()
    {
        const QList<TLinhaFixture> linhas{
            {A, QStringLiteral("ANA"), QStringLiteral("Não Inicializada"),
             QStringLiteral("Não transmitida"), 0, 1, 2, 1, 1},
            {B, QStringLiteral("BRUNO"), QStringLiteral("Em Andamento"),
             QStringLiteral("Transmitida"), 0, 0, 0, 1, 1},
            {C, QStringLiteral("CARLA"), QStringLiteral("Finalizada"),
             QStringLiteral("Transmitida"), 1, 0, 0, 0, 1},
            {D, QStringLiteral("DANIEL"), QStringLiteral("Finalizada"),
             QStringLiteral("Com pendência"), 1, 0, 0, 2, 0},
            {E, QStringLiteral("EDUARDO"), QStringLiteral("Em Andamento"),
             QStringLiteral("Não transmitida"), 0, 0, 0, 0, 1},
            {F, QStringLiteral("FABIO"), QStringLiteral("Não Inicializada"),
             QStringLiteral("Processadas"), 0, 0, 1, 2, 1},
        };
        for (const TLinhaFixture& l : linhas) {
            Executar(EConexao::fdcFiscorCfg,
                     QStringLiteral(
                         "INSERT INTO Contribuinte (Cpf, Nome, StatusDeclaracao, StatusReceita,"
                         " Fechado, SaldoNegativo, PendenciaQtd, GrupoId, IdTABELAPRECO,"
                         " AnoDeclaracao, ArquivoXmlValidado, NomeArquivoXML)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '2025', 'S', ?)"),
                     {l.cpf, l.nome, l.status, l.receita, l.fechado, l.saldo, l.pendencias,
                      l.grupo > 0 ? QVariant(l.grupo) : QVariant(QMetaType(QMetaType::Int)),
                      l.tabela > 0 ? QVariant(l.tabela) : QVariant(QMetaType(QMetaType::Int)),
                      l.cpf + QStringLiteral(".xml")});
        }
    }

    // Declarations of the six in the tax program's folder; `recibos` have a receipt.
    void SemearDeclaracoes(const QStringList& recibos)
    {
        QList<TEntrada> entradas;
        for (const QString& cpf : {A, B, C, D, E, F}) {
            QByteArray conteudo = modelo;
            if (recibos.contains(cpf))
                conteudo.replace("numReciboTransmitido=\"0000000000\"",
                                 "numReciboTransmitido=\"1234567890\"");
            Declaracao(programa, cpf, conteudo);
            entradas.append({cpf, QStringLiteral("NOME")});
        }
        Indice(programa, entradas);
    }

    QString Status(const QString& cpf) { return Coluna(QStringLiteral("StatusDeclaracao"), cpf); }
    QString Fechado(const QString& cpf) { return Coluna(QStringLiteral("Fechado"), cpf); }

    const QString A = QStringLiteral("11122233396");
    const QString B = QStringLiteral("22233344405");
    const QString C = QStringLiteral("33344455508");
    const QString D = QStringLiteral("44455566619");
    const QString E = QStringLiteral("55566677720");
    const QString F = QStringLiteral("66677788830");
};
