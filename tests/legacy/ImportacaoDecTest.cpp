// The import of DEC files by the tax program, through a stand-in of its windows.

#include "JanelasFalsas.h"

#include <legacy/TImportacaoDec.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the DEC import against fake windows and an environment made of lambdas, so no program is
// started and no time is spent waiting. Importar asks the environment for the program's folder,
// looks for the window or starts the program, types the keys and then watches the declaration
// file. The fixture counts starts and pauses, the fake windows record keys and their targets, and
// the tests compare both with the returned status.
const QString CPF = QStringLiteral("11144477735");

class ImportacaoDec : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FPasta.isValid());
        FXml = QDir(FPasta.path()).filePath(CPF + QStringLiteral("-0000000000.xml"));
        // An empty folder means that the year's program is not installed; only the years in
        // Instalados get one.
        FAmbiente.PastaPrograma = [this](const QString& ano) {
            return Instalados.contains(ano) ? FPasta.path() : QString();
        };
        // Reports success even when no window opens, so a test can tell a program that started
        // from one that showed its window.
        FAmbiente.IniciarPrograma = [this](const QString&, const QString& ano) {
            ++Iniciados;
            if (AbreAoIniciar)
                FJanelas.Abrir(QStringLiteral("IRPF ") + ano + QStringLiteral(" - Declaração"));
            return true;
        };
        FAmbiente.ArquivoDeclaracao = [this](const QString&, const QString&) {
            return QFile::exists(FXml) ? FXml : QString();
        };
        // Pauses are added up instead of slept, so a wait that runs to its limit takes no real
        // time and can be checked exactly.
        FAmbiente.Pausa = [this](int ms) { PausasMs += ms; };
        FAmbiente.LimiteJanelaSegundos = 3;
        FAmbiente.LimiteXmlSegundos = 2;
    }
    void EscreverXml()
    {
        QFile f(FXml);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<irpf/>");
    }

    QTemporaryDir FPasta;
    QString FXml;
    TJanelasFalsas FJanelas;
    TAmbienteImportacaoDec FAmbiente;
    QStringList Instalados{QStringLiteral("2019")};
    bool AbreAoIniciar = true;
    int Iniciados = 0;
    qint64 PausasMs = 0;
};

}   // namespace

TEST_F(ImportacaoDec, TeclasSoParaOIrpfDoAnoEXmlConfirmado)
{
    const auto outra = FJanelas.Abrir(QStringLiteral("IRPF 2018 - Declaração"));
    FJanelas.Abrir(QStringLiteral("Bloco de notas"));
    const auto irpf = FJanelas.Abrir(QStringLiteral("IRPF 2019 - Declaração  "));
    // The window of another year holds the front at the start, so the importer has to bring the
    // right one forward before typing.
    FJanelas.Frente = outra;
    // The file does not exist until this hook writes it, and its appearance is what confirms the
    // import.
    FJanelas.AoTerminar = [this] { EscreverXml(); };
    TImportacaoDec imp(FJanelas, FAmbiente);
    const QString caminho = QStringLiteral("/home/escritório/Downloads/a_b.DEC");
    const auto r = imp.Importar(QStringLiteral("2019"), CPF, caminho);
    ASSERT_TRUE(r) << r.Erro().toStdString();
    EXPECT_EQ(r.Valor(), EImportacaoDec::XmlOk);
    EXPECT_EQ(TImportacaoDec::TextoStatus(r.Valor()), QStringLiteral("XML Ok"));
    EXPECT_EQ(Iniciados, 0);   // the open window is reused
    EXPECT_EQ(FJanelas.Teclas.first().Texto, QStringLiteral("Ctrl+T"));
    EXPECT_EQ(FJanelas.TextoPara(irpf), caminho);   // typed whole, "ó" included
    EXPECT_EQ(FJanelas.Contar(QStringLiteral("Enter")), 4);
    for (const auto& t : FJanelas.Teclas)
        EXPECT_EQ(t.Destino, irpf) << t.Texto.toStdString();
}

TEST_F(ImportacaoDec, SemMudancaDoXmlNaoConfirma)
{
    EscreverXml();   // an older declaration file that the import never touches
    AbreAoIniciar = true;
    TImportacaoDec imp(FJanelas, FAmbiente);
    const auto r = imp.Importar(QStringLiteral("2019"), CPF, QStringLiteral("/d/a.DEC"));
    ASSERT_TRUE(r);
    // A declaration file that was there beforehand proves nothing; without a change to it the wait
    // ends unconfirmed.
    EXPECT_EQ(r.Valor(), EImportacaoDec::NaoConfirmado);
    EXPECT_EQ(TImportacaoDec::TextoStatus(r.Valor()), QStringLiteral("Não confirmado"));
    EXPECT_EQ(Iniciados, 1);
}

TEST_F(ImportacaoDec, FocoRoubadoInterrompe)
{
    const auto irpf = FJanelas.Abrir(QStringLiteral("IRPF 2019"));
    const auto intrusa = FJanelas.Abrir(QStringLiteral("Outro programa"));
    int teclas = 0;
    // The front is taken while the third key is being sent. That key is still recorded for the tax
    // program, and no fourth one follows.
    FJanelas.AntesDeTecla = [&] {
        if (++teclas == 3)
            FJanelas.Frente = intrusa;
    };
    TImportacaoDec imp(FJanelas, FAmbiente);
    const auto r = imp.Importar(QStringLiteral("2019"), CPF, QStringLiteral("/d/a.DEC"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.Valor(), EImportacaoDec::Interrompido);
    EXPECT_EQ(imp.Mensagem(), TImportacaoDec::MensagemFoco());
    EXPECT_EQ(FJanelas.Teclas.size(), 3);
    for (const auto& t : FJanelas.Teclas)
        EXPECT_EQ(t.Destino, irpf);
}

TEST_F(ImportacaoDec, ProgramaAusenteOuQueNaoAbre)
{
    TImportacaoDec imp(FJanelas, FAmbiente);
    const auto sem = imp.Importar(QStringLiteral("2016"), CPF, QStringLiteral("/d/a.DEC"));
    ASSERT_TRUE(sem);
    // A missing program is a normal result with its own status and message, so the Resultado
    // itself is successful; its status text is empty.
    EXPECT_EQ(sem.Valor(), EImportacaoDec::SemPrograma);
    EXPECT_EQ(imp.Mensagem(),
              QStringLiteral("O programa do IRPF do exercício de 2016 não está instalado."));
    EXPECT_TRUE(TImportacaoDec::TextoStatus(sem.Valor()).isEmpty());

    AbreAoIniciar = false;
    const auto nao = imp.Importar(QStringLiteral("2019"), CPF, QStringLiteral("/d/a.DEC"));
    // A program that starts but never shows its window is an error, unlike the missing one above.
    ASSERT_FALSE(nao);
    EXPECT_EQ(nao.Erro(), QStringLiteral("O programa do IRPF 2019 não abriu."));
    // The counter covers the whole test, so the 2016 attempt did not pause at all.
    EXPECT_EQ(PausasMs, 3000);   // the limit, one second at a time
    EXPECT_TRUE(FJanelas.Teclas.isEmpty());
}

TEST_F(ImportacaoDec, CamadaIndisponivelIniciaUmaVezEPedeAoUsuario)
{
    // Without access to other windows nothing can be typed, so the program is only started and the
    // user is told what to do.
    FJanelas.FDisponivel = false;
    TImportacaoDec imp(FJanelas, FAmbiente);
    const auto r = imp.Importar(QStringLiteral("2019"), CPF, QStringLiteral("/d/a.DEC"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.Valor(), EImportacaoDec::Manual);
    EXPECT_EQ(imp.Mensagem(), QStringLiteral("No programa do IRPF 2019, tecle Ctrl+T e cole o "
                                             "caminho do arquivo (já copiado)."));
    EXPECT_EQ(Iniciados, 1);
    // The same importer object handles the second file and remembers its start of the 2019
    // program, so the count stays at one.
    EXPECT_TRUE(imp.Importar(QStringLiteral("2019"), CPF, QStringLiteral("/d/b.DEC")));
    EXPECT_EQ(Iniciados, 1);
    EXPECT_TRUE(FJanelas.Teclas.isEmpty());
}
