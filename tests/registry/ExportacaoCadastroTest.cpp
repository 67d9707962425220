// The registry screen's export of the ticked taxpayers to a semicolon-separated file.

#include "BaseRegistro.h"
#include "TelaCadastro.h"

#include <QFile>
#include <QStringDecoder>

#include <memory>

namespace {

// Ticks taxpayers on the real registry screen, triggers its export action and checks both the
// messages shown and the file written. Dialogs are scripted: each round clears the recorded texts,
// queues the path and any answer, then triggers the action, because the queued replies must be
// there before the export asks. The rounds build on each other, so the ticks and the file made by
// the successful export serve the overwrite round after it.
class ExportacaoCadastroTest : public BaseRegistro
{
protected:
    // A file that cannot be opened gives a marker text, so a missing file cannot pass for an empty
    // one. The bytes are decoded as windows-1252, where "ç" and "ã" take one byte each.
    QString Ler(const QString& caminho)
    {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<ausente>");
        QStringDecoder d("windows-1252");
        return d.decode(f.readAll());
    }
    // The messages shown (the file choice leaves an empty entry).
    QStringList Mensagens() const
    {
        QStringList l = dialogos.Textos();
        l.removeAll(QString());
        return l;
    }
    // A reference to the shared script, not a copy: texts and replies stay in it until Limpar.
    TDialogosRoteirizados& dialogos = TDialogosRoteirizados::Padrao();
};

TEST_F(ExportacaoCadastroTest, ExportaOsMarcadosEPerguntaAntesDeSobrescrever)
{
    const qint64 ana = Semear(QStringLiteral("52998224725"), QStringLiteral("Ana Souza"));
    Semear(QStringLiteral("11144477735"), QStringLiteral("Bruno Lima"));
    Semear(QStringLiteral("12345678909"), QStringLiteral("Carla Dias"));
    Executar(
        EConexao::fdcFiscorCfg,
        QStringLiteral(
            "UPDATE Contribuinte SET Email = 'ana@x.com', Telefone = "
            "'(11) 12345678', DataNascimento = '1980-05-04 00:00:00', Observacao = 'cliente; antiga' WHERE "
            "ContribuinteId = ?"),
        {ana});
    TfrmEmails tela(ex);
    tela.show();
    TTelaCadastro t(tela);
    t.actExportar->trigger();
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Não foi selecionado nenhum contribuinte.")});

    t.Marcar(QStringLiteral("52998224725"), true);
    t.Marcar(QStringLiteral("11144477735"), true);
    const QString arquivo = raiz.CriarPasta(QStringLiteral("saida")) + QStringLiteral("/c.csv");
    dialogos.Limpar();
    dialogos.ResponderCaminho(arquivo);
    t.actExportar->trigger();
    EXPECT_EQ(Mensagens(), QStringList{QStringLiteral("O arquivo foi gerado com sucesso.")});
    // Carla is not ticked and has no line. Only the note holding a semicolon is quoted, empty
    // values keep their separators, and the last line also ends in CRLF.
    const QString esperado = QStringLiteral(
        "CPF;Contribuinte;E-mail;Nascimento;Telefone;Celular;Grupo;Observação\r\n"
        "529.982.247-25;Ana Souza;ana@x.com;04/05/1980;(11) 12345678;;Sem grupo definido;\"cliente; antiga\"\r\n"
        "111.444.777-35;Bruno Lima;;;;;Sem grupo definido;\r\n");
    EXPECT_EQ(Ler(arquivo), esperado);

    // An existing file answered "Não" stays as it was.
    QFile::resize(arquivo, 3);
    const QString antes = Ler(arquivo);
    dialogos.Limpar();
    dialogos.ResponderCaminho(arquivo);
    dialogos.Responder(RespostaDialogo::Nao);
    t.actExportar->trigger();
    EXPECT_EQ(Mensagens(),
              QStringList({QStringLiteral("O arquivo c.csv já existe, deseja sobrescrever?"),
                           QStringLiteral("Processo de exportação cancelado pelo usuário.")}));
    EXPECT_EQ(Ler(arquivo), antes);

    // A folder that cannot be written (here a file stands where the folder should be).
    const QString bloqueio = raiz.CriarArquivo(QStringLiteral("bloqueio"), "x");
    // No overwrite question is expected here, as d.csv does not exist.
    dialogos.Limpar();
    dialogos.ResponderCaminho(bloqueio + QStringLiteral("/d.csv"));
    t.actExportar->trigger();
    EXPECT_EQ(Mensagens(),
              QStringList{QStringLiteral("Não foi possível exportar os contribuintes, pois o "
                                         "arquivo está em uso.")});
}

}   // namespace
