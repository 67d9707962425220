// Tests of the real dialog service: message boxes with Portuguese buttons, closed by a timer.

#include <controls/telas/TDialogosQt.h>
#include <controls/telas/TraducoesQt.h>

#include "ImpressaoQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Clicks, on the message box that is open, the button with caption `texto`; records what it saw.
struct Clique
{
    QString titulo;
    QString texto;
    // Captions are appended in the order the box lists them and are not cleared between uses, so
    // each box needs its own Clique.
    QStringList botoes;

    // Call it before the call that opens the box: that call blocks, and the timer fires 50 ms
    // later inside the box's own event loop.
    void Agendar(const QString& legenda)
    {
        QTimer::singleShot(50, qApp, [this, legenda] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // With no message box open the fields keep their empty values, which is how a test can
            // tell that nothing was shown.
            if (!caixa)
                return;
            titulo = caixa->windowTitle();
            texto = caixa->text();
            QAbstractButton* alvo = nullptr;
            const QList<QAbstractButton*> lista = caixa->buttons();
            for (QAbstractButton* b : lista) {
                botoes << b->text();
                if (b->text() == legenda)
                    alvo = b;
            }
            // A missing caption still closes the box. The test then fails on its expectations
            // instead of waiting forever in the modal loop.
            if (alvo)
                alvo->click();
            else
                caixa->reject();
        });
    }
};

}   // namespace

TEST(TDialogosQt, PerguntaMostraBotoesEmPortuguesERespondeOClicado)
{
    TDialogosQt dialogos;
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Deseja continuar?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao, RespostaDialogo::Cancelar};
    p.padrao = RespostaDialogo::Sim;

    Clique clique;
    clique.Agendar(QStringLiteral("Não"));
    EXPECT_EQ(dialogos.Mostrar(p), RespostaDialogo::Nao);
    EXPECT_EQ(clique.titulo, u"Atenção");
    EXPECT_EQ(clique.texto, u"Deseja continuar?");
    // Qt arranges buttons by role and platform style, so the captions are sorted to make the
    // comparison independent of that order.
    clique.botoes.sort();
    EXPECT_EQ(clique.botoes, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("Não"),
                                          QStringLiteral("Sim")}));
}

TEST(TDialogosQt, MensagemSemBotoesTemOK)
{
    TDialogosQt dialogos;
    PedidoDialogo p;
    p.tipo = TipoDialogo::Erro;
    p.titulo = QStringLiteral("Atenção");
    // No buttons and no default are set in the request; the single OK expected below is supplied
    // by the dialog service.
    p.texto = QStringLiteral("Falha ao gravar.");
    Clique clique;
    clique.Agendar(QStringLiteral("OK"));
    EXPECT_EQ(dialogos.Mostrar(p), RespostaDialogo::Ok);
    EXPECT_EQ(clique.botoes, QStringList{QStringLiteral("OK")});
}

TEST(TDialogosQt, LegendasDosBotoes)
{
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Ok), u"OK");
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Cancelar), u"Cancelar");
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Sim), u"Sim");
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Nao), u"Não");
    // Abortar, Repetir and Ignorar are shown in no box of these tests, so these direct calls are
    // what fixes their captions.
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Abortar), u"Abortar");
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Repetir), u"Repetir");
    EXPECT_EQ(TDialogosQt::TextoDoBotao(RespostaDialogo::Ignorar), u"Ignorar");
}

TEST(TDialogosQt, ArquivoQueNenhumProgramaAbreEAnunciadoComSeuCaminho)
{
    TDialogosQt dialogos;
    QStringList pedidos;
    const QString caminho = QStringLiteral("/tmp/relatorios/Analise_11144477735.pdf");
    for (const bool abre : {true, false}) {
        SCOPED_TRACE(abre);
        // The replacement opener starts no program. It records the path it was asked for and
        // answers with the outcome of this round.
        dialogos.DefinirAbridor([&pedidos, abre](const QUrl& url) {
            pedidos << url.toLocalFile();
            return abre;
        });
        Clique clique;
        clique.Agendar(QStringLiteral("OK"));
        EXPECT_EQ(dialogos.AbrirArquivo(caminho), abre);
        QApplication::processEvents();
        // A successful opening shows no box, so the text stays empty. A refused one names the
        // file, with the separators of the platform.
        EXPECT_EQ(clique.texto, abre ? QString()
                                     : QStringLiteral("Arquivo gerado em: ")
                                           + QDir::toNativeSeparators(caminho));
    }
    // One entry per round shows that the opener is asked each time, also when it is going to
    // refuse.
    EXPECT_EQ(pedidos, (QStringList{caminho, caminho}));
}

TEST(TDialogosQt, JanelaExibidaNuncaELiberadaPeloProprioFechamento)
{
    TDialogosQt dialogos;
    // A window that would free itself when closed, owned by the caller (here on the stack).
    QDialog janela;
    // With this attribute Qt would delete the window on closing, which is invalid for an object on
    // the stack. ExibirJanela must clear it before the window closes, as the last check confirms.
    janela.setAttribute(Qt::WA_DeleteOnClose);
    // Scheduled first because ExibirJanela returns only after the window has closed; without the
    // timer nobody would close it.
    QTimer::singleShot(50, &janela, [&janela] { janela.close(); });
    dialogos.ExibirJanela(&janela);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_FALSE(janela.testAttribute(Qt::WA_DeleteOnClose));
}

TEST(TraducoesQt, DialogosDoQtEmPortugues)
{
    // An ASSERT, because every later check needs the translations. On failure it prints the
    // folders that were searched.
    ASSERT_TRUE(CarregarTraducoesQt(*QCoreApplication::instance()))
        << PastasTraducoesQt().join(u';').toStdString();
    // Qt's own file dialog (the one the program shows on Linux) and its standard buttons.
    QFileDialog dialogo(nullptr, QStringLiteral("Salvar como"));
    // A native dialog would have no Qt buttons among its children, and the search below would find
    // nothing to check.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    QStringList textos;
    // The '&' that marks a keyboard shortcut is removed first, so "&Cancelar" and "Cancelar"
    // compare equal.
    for (const QAbstractButton* b : dialogo.findChildren<QAbstractButton*>())
        textos << b->text().remove(u'&');
    EXPECT_TRUE(textos.contains(QStringLiteral("Cancelar"))) << textos.join(u'|').toStdString();
    QDialogButtonBox caixa(QDialogButtonBox::Cancel);
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
              QStringLiteral("Cancelar"));
    // The dialog's "Tipo" column: a folder is a "Pasta".
    const QDir pasta(QDir::tempPath());
    QFileSystemModel modelo;
    QFileIconProvider icones;
    EXPECT_EQ(icones.type(QFileInfo(pasta.absolutePath())), QStringLiteral("Pasta"));
    // Section 2 is the type column of QFileSystemModel, after the name and the size.
    EXPECT_EQ(modelo.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Tipo"));
}
