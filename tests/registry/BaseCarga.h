/*
 * Builds on disk what a refresh reads, runs the refresh and reads back what it stored. SetUp lays
 * out the 2024 program next to the 2025 one and loads the fixture XML into memory. A test then
 * writes declarations and an index under a program folder, calls Carregar, and checks columns of
 * Contribuinte through Coluna. Both writers stamp their files with the same past time, so a test
 * that needs a newer file must call Datar again after writing.
 */
#pragma once
// What the refresh tests share: fake tax programs of the exercises 2025 and 2024 whose
// declarations are copies of the typical fixture with CPFs of their own, their indexes, and
// file times set before the fixed clock of the registry fixture.

#include "BaseRegistro.h"

#include <common/ArquivoConfiguracao.h>

#include <registry/TCargaContribuintesRFB.h>

#include <QFile>

class BaseCarga : public BaseRegistro
{
protected:
    struct TEntrada
    {
        QString cpf;   // 11 digits, or anything hostile
        QString nome;
        // Same default as the receipt in Declaracao, so an entry and a declaration made with
        // defaults agree on the file name, such as 52998224725-0000000000.xml.
        QString recibo = QStringLiteral("0000000000");
        QString tipo = QStringLiteral("0");
    };

    void SetUp() override
    {
        BaseRegistro::SetUp();
        programa24 = raiz.CriarPasta(QStringLiteral("IRPF2024"));
        raiz.CriarPasta(QStringLiteral("IRPF2024/aplicacao/Dados"));
        GravarDiretorioIRPF(QStringLiteral("IRPF2024"), programa24);
        // The programs themselves, as the folder lookups check for them.
        raiz.CriarArquivo(QStringLiteral("IRPF2025/irpf.jar"), "jar");
        raiz.CriarArquivo(QStringLiteral("IRPF2024/irpf.jar"), "jar");
        QFile f(
            QStringLiteral(FISCOR_SHARED_DATA "/../../tests/declaration/data/bench/tipico.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        modelo = f.readAll();
    }

    // Needs 11 digits: 52998224725 gives 529.982.247-25. A shorter text would repeat characters,
    // as the last two are taken from the right.
    static QString Pontuado(const QString& cpf)
    {
        return cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.right(2);
    }

    static QString Dados(const QString& prog) { return prog + QStringLiteral("/aplicacao/Dados"); }

    static void Datar(const QString& arquivo, const QDateTime& quando)
    {
        QFile f(arquivo);
        // ReadWrite keeps the content, where WriteOnly alone would truncate it; setFileTime needs
        // the file open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    }

    // A declaration of the CPF, the fixture's own or the given content; its path.
    QString Declaracao(const QString& prog, const QString& cpf, QByteArray conteudo = {},
                       const QString& recibo = QStringLiteral("0000000000"))
    {
        // Empty content selects the fixture, so this helper can't write an empty declaration.
        if (conteudo.isEmpty())
            conteudo = modelo;
        // Given content has the fixture's CPF replaced too; content without that CPF is written
        // unchanged.
        conteudo.replace("111.444.777-35", Pontuado(cpf).toLatin1());
        const QString pasta = Dados(prog) + u'/' + cpf;
        QDir().mkpath(pasta);
        const QString arquivo = pasta + u'/' + cpf + u'-' + recibo + QStringLiteral(".xml");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        // Closed before dating, since a later flush of the buffered bytes would move the
        // modification time again.
        f.close();
        Datar(arquivo, antes);
        return arquivo;
    }

    // Replaces the whole index on each call. The Dados folder must already exist, and values go in
    // unescaped. A CPF that isn't 11 characters long is written as given, which lets tests use
    // malformed ones.
    QString Indice(const QString& prog, const QList<TEntrada>& entradas)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>";
        for (const TEntrada& e : entradas)
            xml += QStringLiteral("<item cpf=\"%1\" nome=\"%2\" numReciboTransmitido=\"%3\" "
                                  "tipoDeclaracao=\"%4\" declaracaoRetificadora=\"0\"/>")
                       .arg(e.cpf.size() == 11 ? Pontuado(e.cpf) : e.cpf, e.nome, e.recibo, e.tipo)
                       .toUtf8();
        xml += "</declaracoes>";
        const QString arquivo = Dados(prog) + QStringLiteral("/idDeclaracoes.xml");
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
        f.close();
        Datar(arquivo, antes);
        return arquivo;
    }

    // A minimal declaration without any amount.
    static QByteArray SemValores()
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><classe "
               "xmlns=\"http://www.receita.fazenda.gov.br/declaracao\" classeJava=\"serpro.ppgd.irpf."
               "DeclaracaoIRPF\" dataHoraSalvamento=\"15/04/2025 10:20:30\"><contribuinte "
               "ddd=\"11\" telefone=\"12345678\" email=\"\" dataNascimento=\"01/01/1970\"/>"
               "</classe>";
    }

    ResultadoSimples Carregar(bool anoUnico = false, IProgresso* progresso = nullptr,
                              const TOpcoesCarga& opcoes = {})
    {
        return TCargaContribuintesRFB::CarregaContribuintesRFB(ex, QStringLiteral("2025"),
                                                               anoUnico, progresso, false, opcoes);
    }

    // The column name is placed in the SQL text because a placeholder can bind only a value; the
    // CPF is bound.
    QString Coluna(const QString& coluna, const QString& cpf)
    {
        return Um(EConexao::fdcFiscorCfg,
                  QStringLiteral("SELECT %1 FROM Contribuinte WHERE Cpf = ?").arg(coluna), {cpf});
    }

    const QString cpfA = QStringLiteral("52998224725");
    const QString cpfB = QStringLiteral("12345678909");
    const QString cpfC = QStringLiteral("20001583824");
    // Before the fixed clock (10/03/2026 14:25).
    const QDateTime antes = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    QString programa24;
    QByteArray modelo;
};
