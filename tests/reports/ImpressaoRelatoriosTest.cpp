// The screens' wrapper: the list found on the screen by name, the messages, the question before
// opening and the file opened, for every combination of the request's flags and a batch folder;
// and the registry export with its save dialog, overwrite question and messages.

#include "AmbienteRelatorios.h"
#include "ImpressaoQt.h"
#include "LeitorXlsx.h"

#include <reports/ExportacaoPlanilhas.h>
#include <reports/telas/ImpressaoRelatorios.h>

#include <common/ModeloAno.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTableView>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Scripts the answers to the dialogs, calls ImprimirRelatorio or ExportarXLSCSV, then compares the
// recorded texts and opened files, and the files on disk, with what the flags or export mode call
// for. The dialog script comes by reference from Padrao() and is not rebuilt with the fixture, so
// a scenario starts with Limpar() and queues its answers in the order the dialogs will ask for
// them. The export tests share the grid from GradeExportacao and read the result back with
// Conteudo, byte for byte.
QByteArray Conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    // A file that cannot be opened gives the same empty array as an empty file, so a comparison of
    // two reads means something only once the file is known to exist.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImpressaoRelatoriosTest : public ::testing::Test
{
protected:
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
    // GoogleTest builds a new fixture for each test, so the environment is not carried from one to
    // the next.
    TAmbienteRelatorios amb;
};

TEST_F(ImpressaoRelatoriosTest, MensagensPerguntaEAberturaConformeOPedido)
{
    QWidget tela;
    auto* grade = new QTableView(&tela);
    grade->setObjectName(QStringLiteral("grdHistoricos"));
    const auto modelo =
        TAmbienteRelatorios::Grade({QStringLiteral("Código"), QStringLiteral("Descrição")},
                                   {QStringList{QStringLiteral("1"), QStringLiteral("Recibo")}});
    // setModel does not take ownership; modelo must stay alive while the loop prints from the
    // grid.
    grade->setModel(modelo.get());
    const QString lote = amb.Raiz().CriarPasta(QStringLiteral("lote"));
    // The messages show the path with native separators, while the list of opened files below is
    // compared with the forward-slash form.
    const QString normal =
        QDir::toNativeSeparators(DiretorioRelatoriosCartas() + QStringLiteral("/hist.PDF"));
    const QString emLote = QDir::toNativeSeparators(lote + QStringLiteral("/hist.PDF"));
    const QString sucesso = QStringLiteral("Arquivo(s) gerado(s)com sucesso na pasta\n");
    const QString pergunta = QStringLiteral("Deseja imprimir o protocolo?\n");

    struct Caso
    {
        const char* nome;
        bool confirma, informa, emLote;
        RespostaDialogo resposta;   // to the question, when it comes
        QStringList textos;
        bool abre;
    };
    // In a batch nothing is asked or opened, and the notice appears only when both flags are set:
    // "lote informa" expects no text, "lote confirma e informa" expects the success text with the
    // batch path.
    const Caso casos[] = {
        {"nada", false, false, false, RespostaDialogo::Nenhuma, {}, true},
        {"informa", false, true, false, RespostaDialogo::Nenhuma, {sucesso + normal}, true},
        {"confirma sim", true, false, false, RespostaDialogo::Sim, {pergunta + normal}, true},
        {"confirma não", true, false, false, RespostaDialogo::Nao, {pergunta + normal}, false},
        {"confirma e informa",
         true,
         true,
         false,
         RespostaDialogo::Sim,
         {sucesso + normal, pergunta + normal},
         true},
        {"lote", false, false, true, RespostaDialogo::Nenhuma, {}, false},
        {"lote informa", false, true, true, RespostaDialogo::Nenhuma, {}, false},
        {"lote confirma", true, false, true, RespostaDialogo::Nenhuma, {}, false},
        {"lote confirma e informa",
         true,
         true,
         true,
         RespostaDialogo::Nenhuma,
         {sucesso + emLote},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dialogos.Limpar();
        // Answers are queued only for the cases where the question comes. With both flags on, the
        // notice is shown first, so its Ok must precede the Sim; in the other order the notice
        // would take the answer meant for the question.
        if (c.resposta == RespostaDialogo::Sim || c.resposta == RespostaDialogo::Nao) {
            if (c.informa)
                dialogos.Responder(RespostaDialogo::Ok);
            dialogos.Responder(c.resposta);
        }
        TPedidoRelatorio p = TAmbienteRelatorios::Pedido(7, QStringLiteral("hist.PDF"));
        p.TipoComponente = QStringLiteral("advStringGrid");
        p.NomeComponente = QStringLiteral("grdHistoricos");
        p.ConfirmaAntesDeImprimir = c.confirma;
        p.InformaCriacaoDoArquivo = c.informa;
        if (c.emLote)
            p.PastaSalvar = lote;
        ASSERT_TRUE(ImprimirRelatorio(&tela, amb.Exercicio(), p).Ok());
        EXPECT_EQ(dialogos.Textos(), c.textos);
        const QString caminho = c.emLote
                                    ? lote + QStringLiteral("/hist.PDF")
                                    : DiretorioRelatoriosCartas() + QStringLiteral("/hist.PDF");
        // The file is expected even after a "Nao" or in a batch: the answer decides only whether
        // it is opened.
        EXPECT_TRUE(QFileInfo::exists(caminho));
        EXPECT_EQ(dialogos.Abertos(), c.abre ? QStringList{caminho} : QStringList{});
    }
}

TEST_F(ImpressaoRelatoriosTest, MemoDaTelaEComponenteAusente)
{
    QWidget tela;
    auto* memo = new QPlainTextEdit(&tela);
    memo->setObjectName(QStringLiteral("edAnotacao"));
    memo->setPlainText(QStringLiteral("primeira\nsegunda\n"));
    TPedidoRelatorio p = TAmbienteRelatorios::Pedido(4, QStringLiteral("anotacoes_1.PDF"));
    p.TipoComponente = QStringLiteral("M");
    p.NomeComponente = QStringLiteral("edAnotacao");
    dialogos.Limpar();
    EXPECT_TRUE(ImprimirRelatorio(&tela, amb.Exercicio(), p).Ok());
    EXPECT_EQ(dialogos.Abertos().size(), 1);

    dialogos.Limpar();
    // Only the name changes, so the failure comes from the missing component and not from another
    // part of the request.
    p.NomeComponente = QStringLiteral("edOutro");
    EXPECT_FALSE(ImprimirRelatorio(&tela, amb.Exercicio(), p).Ok());
    // Stops here unless there is exactly one dialog, as constFirst() below must not be called on
    // an empty list.
    ASSERT_EQ(dialogos.Pedidos().size(), 1);
    EXPECT_EQ(dialogos.Pedidos().constFirst().tipo, TipoDialogo::Erro);
    EXPECT_TRUE(dialogos.Textos().constFirst().contains(QStringLiteral("edOutro")));
    EXPECT_TRUE(dialogos.Abertos().isEmpty());
}

// The registry export grid: CPF, name, e-mail and so on at the screen's column numbers.
std::unique_ptr<QStandardItemModel> GradeExportacao()
{
    // Headings are T0 to T28, with 3 renamed, so the header line of the export shows which source
    // column landed where.
    QStringList titulos;
    for (int c = 0; c < 29; ++c)
        titulos << QStringLiteral("T%1").arg(c);
    titulos[3] = QStringLiteral("CPF");
    QStringList linha(29);
    linha[3] = QStringLiteral("52998224725");
    linha[4] = QStringLiteral("José da Silva");
    linha[5] = QStringLiteral("jose@ex.com.br");
    linha[6] = QStringLiteral("Grupo A");
    linha[7] = QStringLiteral("01/02/1980");
    linha[8] = QStringLiteral("(11) 3333-4444");
    // Holds both the separator and quotes, which forces CSV quoting: the field is wrapped in
    // quotes and the inner ones are doubled.
    linha[28] = QStringLiteral("2x; \"urgente\"");
    // A row with a name but no CPF; the expected CSV has no line for it.
    QStringList semCpf(29);
    semCpf[4] = QStringLiteral("Sem CPF");
    return TAmbienteRelatorios::Grade(titulos, {linha, semCpf});
}

TEST_F(ImpressaoRelatoriosTest, ExportacaoCsvPerguntaAntesDeSobrescrever)
{
    const auto grade = GradeExportacao();
    const QString arquivo = amb.Em(QStringLiteral("contribuintes.csv"));
    dialogos.Limpar();
    dialogos.ResponderCaminho(arquivo);
    ExportarXLSCSV(amb.Exercicio(), *grade, 1, false);
    EXPECT_EQ(dialogos.Textos().constLast(), QStringLiteral("O arquivo foi gerado com sucesso."));
    // Column 6 comes after 9, and the empty column 9 leaves two separators together. The CPF
    // 52998224725 gains its punctuation, and "é" is the single byte E9, not the two bytes of
    // UTF-8.
    const QByteArray esperado =
        "CPF;T4;T5;T7;T8;T9;T6;T28\r\n"
        "529.982.247-25;Jos\xE9 da Silva;jose@ex.com.br;01/02/1980;(11) 3333-4444;;Grupo A;"
        "\"2x; \"\"urgente\"\"\"\r\n";
    EXPECT_EQ(Conteudo(arquivo), esperado);
    EXPECT_TRUE(dialogos.Abertos().isEmpty());

    // Replaces the export with known bytes, so that an untouched file can be told from one written
    // again.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
    f.close();
    dialogos.Limpar();
    dialogos.ResponderCaminho(arquivo);
    dialogos.Responder(RespostaDialogo::Nao);
    ExportarXLSCSV(amb.Exercicio(), *grade, 1, false);
    // Entry 0 belongs to the save dialog, so the comparison starts at the overwrite question.
    EXPECT_EQ(dialogos.Textos().mid(1),
              (QStringList{QStringLiteral("O arquivo ") + QDir::toNativeSeparators(arquivo)
                               + QStringLiteral(" já existe, deseja sobrescrever?"),
                           QStringLiteral("Processo de exportação cancelado pelo usuário.")}));
    EXPECT_EQ(Conteudo(arquivo), QByteArray("antigo"));

    // Cancelling the save dialog does nothing.
    dialogos.Limpar();
    // No path was queued after Limpar(), which counts as a cancelled dialog; the single request
    // recorded is the save dialog itself.
    ExportarXLSCSV(amb.Exercicio(), *grade, 1, false);
    EXPECT_EQ(dialogos.Pedidos().size(), 1);
}

TEST_F(ImpressaoRelatoriosTest, ExportacaoDePlanilhaAbreOArquivoEFalhaMantemOAnterior)
{
    const auto grade = GradeExportacao();
    const QString arquivo = amb.Em(QStringLiteral("exportação_contribuintes.xlsx"));
    dialogos.Limpar();
    dialogos.ResponderCaminho(arquivo);
    // Mode 3 writes a workbook and opens it, unlike the CSV of mode 1, which is only announced.
    ExportarXLSCSV(amb.Exercicio(), *grade, 3, false);
    EXPECT_EQ(dialogos.Abertos(), QStringList{arquivo});
    EXPECT_TRUE(TLeitorXlsx(arquivo).Ok());

    // The wide workbook without the registry's login reader fails and keeps the older file.
    const QByteArray antes = Conteudo(arquivo);
    dialogos.Limpar();
    dialogos.ResponderCaminho(arquivo);
    dialogos.Responder(RespostaDialogo::Sim);   // the program's own question: replace it
    ExportarXLSCSV(amb.Exercicio(), *grade, 2, true);
    // The three requests are the save dialog, the overwrite question and the error, in that order.
    ASSERT_EQ(dialogos.Pedidos().size(), 3);
    EXPECT_EQ(dialogos.Textos().at(1), QStringLiteral("O arquivo ")
                                           + QDir::toNativeSeparators(arquivo)
                                           + QStringLiteral(" já existe, deseja sobrescrever?"));
    EXPECT_EQ(dialogos.Pedidos().constLast().tipo, TipoDialogo::Erro);
    // Only the first line of the message is fixed; what follows the line break is left open.
    EXPECT_TRUE(dialogos.Textos().constLast().startsWith(QStringLiteral(
        "Não foi possível exportar os contribuintes, pois o arquivo está em uso.\n")));
    EXPECT_EQ(Conteudo(arquivo), antes);
    EXPECT_TRUE(amb.Log().contains(QStringLiteral("Erro : ")));
    // The failed export must leave no working file behind, hidden ones included. The target's own
    // name does not contain "planilha", so it is not caught by the filter.
    EXPECT_EQ(QDir(amb.Raiz().Caminho())
                  .entryList(QDir::Files | QDir::Hidden)
                  .filter(QStringLiteral("planilha")),
              QStringList{});
}

}   // namespace
