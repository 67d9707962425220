// The import of DEC files by the tax program.

#include "TImportacaoDec.h"

#include <common/Log.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/ConfiguracoesMaquina.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace {

const QString ORIGEM = QStringLiteral("ConverteDEC");

// What is known of a declaration file at one moment. Two marks are compared field by field, so a
// new path, time or size each counts as a change.
struct TMarcaArquivo
{
    bool Existe = false;
    QDateTime Alterado;
    qint64 Tamanho = -1;
    QString Caminho;

    bool operator==(const TMarcaArquivo&) const = default;
};

TMarcaArquivo Marca(const QString& caminho)
{
    TMarcaArquivo m;
    m.Caminho = caminho;
    // An empty path gives the mark of a missing file, so a declaration that appears later differs
    // from it.
    if (caminho.isEmpty())
        return m;
    const QFileInfo fi(caminho);
    m.Existe = fi.isFile();
    if (m.Existe) {
        m.Alterado = fi.lastModified();
        m.Tamanho = fi.size();
    }
    return m;
}

int LerLimite(const QString& nome, int padrao)
{
    const QString t = ConfiguracoesMaquina()
                          .Ler(QStringLiteral("SOFTWARE\\Tarvel\\TvFiscor\\ConversaoDEC"), nome)
                          .value_or(QString())
                          .trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    // Unset, non-numeric, zero and negative values all fall back to the default: "90" gives 90,
    // "0" gives `padrao`.
    return ok && v > 0 ? v : padrao;
}

}   // namespace

TAmbienteImportacaoDec TAmbienteImportacaoDec::Padrao(const TAnoTrabalho& trabalho)
{
    TAmbienteImportacaoDec a;
    a.PastaPrograma = [trabalho](const QString& ano) {
        // An empty path, the not-found marker and a folder without the program all become "", the
        // one value Importar tests.
        const QString pasta = GetIrpfPath(trabalho, ano, false);
        if (pasta.isEmpty() || pasta == DiretorioIrpfNaoEncontrado()
            || !PastaTemProgramaIrpf(pasta, ano))
            return QString();
        return pasta;
    };
    a.IniciarPrograma = [](const QString& pasta, const QString& ano) {
        return IniciarProgramaIrpf(pasta, ano);
    };
    a.ArquivoDeclaracao = [trabalho](const QString& ano, const QString& cpf) {
        return BuscaDiretorioXML(trabalho, ano, cpf, false);
    };
    // The local event loop keeps handling events, so other code of this program can run in the
    // middle of an import.
    a.Pausa = [](int ms) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        laco.exec();
    };
    a.LimiteJanelaSegundos = LerLimite(QStringLiteral("LimiteJanela"), 60);
    a.LimiteXmlSegundos = LerLimite(QStringLiteral("LimiteXML"), 120);
    return a;
}

TImportacaoDec::TImportacaoDec(IJanelasExternas& janelas, TAmbienteImportacaoDec ambiente)
    : FJanelas(janelas), FAmbiente(std::move(ambiente))
{}

QString TImportacaoDec::TextoStatus(EImportacaoDec r)
{
    switch (r) {
    case EImportacaoDec::XmlOk: return QStringLiteral("XML Ok");
    case EImportacaoDec::NaoConfirmado: return QStringLiteral("Não confirmado");
    case EImportacaoDec::Interrompido: return QStringLiteral("Interrompido");
    case EImportacaoDec::Manual: return QStringLiteral("Importar no IRPF");
    case EImportacaoDec::SemPrograma: break;
    }
    return {};
}

QString TImportacaoDec::MensagemSemPrograma(const QString& ano)
{
    return QStringLiteral("O programa do IRPF do exercício de ") + ano
           + QStringLiteral(" não está instalado.");
}

QString TImportacaoDec::MensagemFoco()
{
    return QStringLiteral("A janela do IRPF perdeu o foco; a conversão foi interrompida.");
}

QString TImportacaoDec::MensagemManual(const QString& ano)
{
    return QStringLiteral("No programa do IRPF ") + ano
           + QStringLiteral(", tecle Ctrl+T e cole o caminho do arquivo (já copiado).");
}

IJanelasExternas::Janela TImportacaoDec::ProcurarJanela(const QString& ano) const
{
    const QString inicio = QStringLiteral("IRPF ") + ano;
    QString titulo;
    // "IRPF " plus a four-digit year is nine characters, hence left(9). When several titles match,
    // the last one listed wins.
    for (const QString& t : FJanelas.Titulos())
        if (t.left(9) == inicio)
            titulo = t;   // as listed: a trimmed title would name no window
    return titulo.isEmpty() ? 0 : FJanelas.Procurar(titulo);
}

// Reuses a window that is already open and starts the program only when none is found. After a
// start it searches at once and then after each one-second pause, so a limit of 60 gives up to 61
// searches.
Resultado<IJanelasExternas::Janela> TImportacaoDec::AbrirJanela(const QString& ano,
                                                                const QString& pasta)
{
    IJanelasExternas::Janela j = ProcurarJanela(ano);
    if (j == 0) {
        if (!FAmbiente.IniciarPrograma(pasta, ano))
            return Resultado<IJanelasExternas::Janela>::Falha(
                QStringLiteral("O programa do IRPF ") + ano + QStringLiteral(" não abriu."));
        j = ProcurarJanela(ano);
        for (int s = 0; j == 0 && s < FAmbiente.LimiteJanelaSegundos; ++s) {
            FAmbiente.Pausa(1000);
            j = ProcurarJanela(ano);
        }
        if (j == 0) {
            RegistrarLog(ORIGEM, QStringLiteral("OpenWindow"),
                         QStringLiteral("Janela do IRPF ") + ano
                             + QStringLiteral(" não apareceu."));
            return Resultado<IJanelasExternas::Janela>::Falha(
                QStringLiteral("O programa do IRPF ") + ano + QStringLiteral(" não abriu."));
        }
    }
    FJanelas.Minimizar(j);
    FAmbiente.Pausa(1000);
    FJanelas.MostrarMaximizada(j);
    return j;
}

// Runs one import from start to finish: checks the program, marks the current declaration file,
// types into the window, then polls the file against that mark. The message is cleared first so
// that none remains from the previous file.
Resultado<EImportacaoDec> TImportacaoDec::Importar(const QString& ano, const QString& cpf,
                                                   const QString& caminho)
{
    FMensagem.clear();
    const QString pasta = FAmbiente.PastaPrograma(ano);
    if (pasta.isEmpty()) {
        FMensagem = MensagemSemPrograma(ano);
        return EImportacaoDec::SemPrograma;
    }
    // Without window control the program is started once per year for the life of this object;
    // later files of that year only get the instruction to import by hand.
    if (!FJanelas.Disponivel()) {
        if (!FIniciados.contains(ano)) {
            if (!FAmbiente.IniciarPrograma(pasta, ano))
                return Resultado<EImportacaoDec>::Falha(QStringLiteral("O programa do IRPF ") + ano
                                                        + QStringLiteral(" não abriu."));
            FIniciados.insert(ano);
        }
        FMensagem = MensagemManual(ano);
        return EImportacaoDec::Manual;
    }
    // Must be taken before any key is typed, or a quick import could already be in the mark and
    // never show as a change.
    const TMarcaArquivo antes = Marca(FAmbiente.ArquivoDeclaracao(ano, cpf));

    const auto janela = AbrirJanela(ano, pasta);
    if (!janela)
        return Resultado<EImportacaoDec>::Falha(janela.Erro());
    const IJanelasExternas::Janela j = janela.Valor();

    // Shared ending of the typing steps: whichever key stops the run, the message, log entry and
    // outcome are the same.
    const auto interrompido = [this, &ano] {
        FMensagem = MensagemFoco();
        RegistrarLog(ORIGEM, QStringLiteral("CarregaXML"),
                     QStringLiteral("Foco perdido; IRPF ") + ano);
        return EImportacaoDec::Interrompido;
    };

    FAmbiente.Pausa(1000);
    // The front check comes first in the condition, so no key is sent once another window has
    // taken the front.
    if (!NaFrente(j) || !FJanelas.CtrlTecla(u'T'))
        return interrompido();
    FAmbiente.Pausa(1200);
    // UCS-4 makes each code point one step, so a character stored as a surrogate pair in QString
    // is sent whole.
    for (const char32_t c : caminho.toUcs4()) {
        if (!NaFrente(j) || !FJanelas.Caractere(j, c))
            return interrompido();
        FAmbiente.Pausa(50);
    }
    for (int i = 0; i < 4; ++i) {
        if (!NaFrente(j) || !FJanelas.Enter(j))
            return interrompido();
        FAmbiente.Pausa(1800);
    }
    FAmbiente.Pausa(1000);
    FJanelas.Minimizar(j);

    // The loop includes the limit itself but skips the pause there: 120 seconds means 121 checks
    // and 120 pauses, with one check after the last pause.
    for (int s = 0; s <= FAmbiente.LimiteXmlSegundos; ++s) {
        const TMarcaArquivo depois = Marca(FAmbiente.ArquivoDeclaracao(ano, cpf));
        // The file must exist as well as differ, so one that vanished during the import does not
        // count as success.
        if (depois.Existe && !(depois == antes))
            return EImportacaoDec::XmlOk;
        if (s < FAmbiente.LimiteXmlSegundos)
            FAmbiente.Pausa(1000);
    }
    return EImportacaoDec::NaoConfirmado;
}
