// The rules of the office's settings boxes, the logo and the colour-scheme files.

#include "RegrasParametros.h"

#include <common/Documentos.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <controls/TEsquemaCores.h>
#include <controls/TextoCor.h>
#include <data/TExercicio.h>
#include <platform/GravacaoSegura.h>
#include <platform/RaizInstalacao.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

// Turns what the settings boxes hold into accepted values, and keeps the logo and colour-scheme
// files in their folders. The box functions return the text to show, or nothing when the entry
// must be refused. For schemes, NomeEsquemaValido guards the name, ArquivoEsquema turns it into a
// path, TemasOferecidos lists the choices and PrepararTema creates the file of a chosen theme that
// has none yet. The file operations report failure through their result instead of showing a
// message.
std::optional<QString> TelefoneAoSair(const QString& texto)
{
    const qsizetype n = texto.size();
    if (n == 0)
        return texto;
    if (n == 11)
        return QStringLiteral("(%1) %2-%3").arg(texto.mid(0, 2), texto.mid(2, 5), texto.mid(7, 4));
    if (n == 10)
        return QStringLiteral("(%1)  %2-%3")
            .arg(texto.mid(0, 2), texto.mid(2, 4), texto.mid(6, 4));
    // Both layouts above give 15 characters, which lies inside 12 to 16, so leaving the box a
    // second time keeps the formatted number unchanged.
    if (n < 10 || n > 16)
        return std::nullopt;
    return texto;
}

std::optional<QString> CepAoSair(const QString& texto)
{
    QString semTraco = texto;
    semTraco.remove(u'-');
    // The "0" put in front lets an empty box parse as a number and reach the isEmpty test below.
    // It also makes a leading "+" fail, because "0+5" is no number.
    bool numero = false;
    (QStringLiteral("0") + semTraco.trimmed()).toLongLong(&numero);
    if (!numero)
        return std::nullopt;
    if (texto.isEmpty())
        return texto;
    QString r = texto.trimmed();
    if (r.size() == 8 && !r.contains(u'-'))
        r = r.left(5) + u'-' + r.mid(5, 3);
    // A box holding only spaces passes the number test but is trimmed to length 0 here, so it is
    // refused, unlike a truly empty one.
    if (r.size() != 9)
        return std::nullopt;
    return r;
}

QString PadraoCnpj(const QString& d)
{
    return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-'
           + d.mid(12, 2);
}

TIdentificacaoEscritorio IdentificacaoEscritorio(const QString& armazenado)
{
    const QString completo = RemoverPontoTraco(armazenado);
    QString numero = completo;
    // "00052998224725" has 14 digits and starts with "000"; dropping three leaves "52998224725", a
    // valid CPF, so it is kept. If the check fails, the full number comes back and is laid out as
    // a CNPJ.
    if (numero.size() > 11 && numero.startsWith(QStringLiteral("000"))) {
        numero = numero.mid(3);
        if (!ValidaDocumento(numero, TipoDocumento::Cpf))
            numero = completo;
    }
    TIdentificacaoEscritorio r;
    // The length alone decides the kind at this point, so an empty number returns with FFisica
    // false.
    r.FFisica = numero.size() == 11;
    if (numero.isEmpty())
        return r;
    r.FNumero = r.FFisica ? FormatarCpf(numero) : PadraoCnpj(numero);
    return r;
}

Resultado<bool> DimensaoImagemValida(const QString& arquivo)
{
    QImageReader leitor(arquivo, "jpeg");
    const QSize tamanho = leitor.size();
    // An unreadable picture is a failure rather than false, so the caller can tell it from a logo
    // that is merely too large.
    if (!tamanho.isValid()) {
        const QString erro = leitor.errorString();
        return Resultado<bool>::Falha(erro.isEmpty() ? QStringLiteral("Arquivo JPG inválido.")
                                                     : erro);
    }
    // Both limits are inclusive: 154 x 49 passes, 155 x 49 does not.
    return tamanho.width() <= LOGO_LARGURA_MAXIMA && tamanho.height() <= LOGO_ALTURA_MAXIMA;
}

Resultado<QString> CopiarLogo(const QString& origem)
{
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QString>::Falha(f.errorString());
    const QByteArray bytes = f.readAll();
    f.close();
    const QString destino = QDir(RaizInstalacao()).filePath(QFileInfo(origem).fileName());
    // canonicalFilePath() is empty for a file that does not exist, so a first copy never matches
    // the source and goes on to the write.
    if (QFileInfo(destino).canonicalFilePath() == QFileInfo(origem).canonicalFilePath())
        return destino;   // already the copy in the install root
    const ResultadoSimples r = GravarArquivoAtomico(destino, bytes);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    return destino;
}

bool NomeEsquemaValido(const QString& nome)
{
    // Surrounding spaces are ignored here because ArquivoEsquema and PrepararTema trim the name as
    // well.
    const QString n = nome.trimmed();
    if (n.isEmpty() || n.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : n) {
        // Refusing both slashes, together with ".." above, keeps the resulting path inside the
        // schemes' folder.
        if (c.unicode() < 0x20 || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    }
    return true;
}

QString PastaEsquemas(const TExercicio& exercicio)
{
    return QDir(exercicio.Pasta()).filePath(QStringLiteral("Esquemas"));
}

namespace {

// The offered themes' colours, font and background of each pair in the scheme's order (header,
// search, menu header, menu items, grid header, grid data, navigation, navigation buttons,
// editing, edit boxes, grid titles, panel headers, panel bodies, menu and button highlight).
struct TTemaOferecido
{
    const char16_t* Nome;
    // Even positions hold the font and odd ones the background, 15 pairs in all. PrepararTema
    // matches them by index with PropriedadesCores(), so the order must not change.
    const char* Cores[30];
};

const TTemaOferecido TEMAS[] = {
    {u"Azul",
     {"#FFFFFF", "#14467E", "#FFFFFF", "#2A5F9E", "#FFFFFF", "#14467E", "#FFFFFF", "#1D5A99",
      "#FFFFFF", "#2A5F9E", "#000000", "#F2F7FC", "#FFFFFF", "#2A5F9E", "#14467E", "#FFFFFF",
      "#0B2A4A", "#DCE8F5", "#000000", "#FFFFFF", "#FFFFFF", "#14467E", "#FFFFFF", "#2A5F9E",
      "#000000", "#F2F7FC", "#FFFFFF", "#0B2A4A", "#FFFFFF", "#0B2A4A"}},
    {u"Preto",
     {"#FFFFFF", "#1E1E1E", "#FFFFFF", "#2D2D2D", "#FFFFFF", "#252526", "#DCDCDC", "#252526",
      "#FFFFFF", "#3C3C3C", "#E6E6E6", "#1E1E1E", "#FFFFFF", "#333333", "#FFFFFF", "#3C3C3C",
      "#E6E6E6", "#2B2B2B", "#FFFFFF", "#3A3A3A", "#FFFFFF", "#3C3C3C", "#FFFFFF", "#3C3C3C",
      "#E6E6E6", "#2B2B2B", "#FFFFFF", "#094771", "#FFFFFF", "#0E639C"}},
    {u"Verde",
     {"#FFFFFF", "#4E9A2E", "#FFFFFF", "#5A9E3A", "#FFFFFF", "#3F7D2A", "#FFFFFF", "#4E8F36",
      "#FFFFFF", "#5A9E3A", "#000000", "#F3FAEF", "#FFFFFF", "#5A9E3A", "#2F5F20", "#FFFFFF",
      "#1F3F15", "#E3F2DA", "#000000", "#FFFFFF", "#FFFFFF", "#3F7D2A", "#FFFFFF", "#5A9E3A",
      "#000000", "#F3FAEF", "#FFFFFF", "#2F5F20", "#FFFFFF", "#2F5F20"}},
};

}   // namespace

QStringList TemasOferecidos(const TExercicio& exercicio)
{
    QStringList temas;
    for (const TTemaOferecido& t : TEMAS)
        temas << QString::fromUtf16(t.Nome);
    // This name has no entry in TEMAS, so it is added by hand.
    temas << QStringLiteral("Tarvel Tecnologia");
    QStringList outros;
    const QStringList arquivos =
        QDir(PastaEsquemas(exercicio))
            .entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (QString a : arquivos) {
        a.chop(4);
        // "verde.xml" becomes "verde" and is dropped because "Verde" is already offered. Names
        // that PrepararTema would refuse are left out too.
        if (!temas.contains(a, Qt::CaseInsensitive) && NomeEsquemaValido(a))
            outros << a;
    }
    return temas + outros;
}

ResultadoSimples PrepararTema(const TExercicio& exercicio, const QString& nome)
{
    if (!NomeEsquemaValido(nome))
        return ResultadoSimples::Falha(QStringLiteral("Nome de tema inválido: ") + nome);
    const QString arquivo = ArquivoEsquema(exercicio, nome);
    // An existing file is left as it is, so colours changed in it survive choosing the theme
    // again.
    if (QFileInfo::exists(arquivo))
        return {};
    Resultado<TEsquemaCores> esquema = TEsquemaCores::Abrir(nome.trimmed(), arquivo);
    if (!esquema)
        return ResultadoSimples::Falha(esquema.Erro());
    for (const TTemaOferecido& t : TEMAS) {
        if (nome.trimmed().compare(QString::fromUtf16(t.Nome), Qt::CaseInsensitive) != 0)
            continue;
        const QStringList propriedades = TEsquemaCores::PropriedadesCores();
        // The second bound stops the loop if the scheme has fewer than 30 colour properties.
        for (int i = 0; i < 30 && i < propriedades.size(); ++i)
            esquema.Valor().DefinirCor(
                propriedades.at(i), TextoDeCor(QColor::fromString(QLatin1StringView(t.Cores[i]))));
        return esquema.Valor().Salvar();
    }
    return {};
}

QString ArquivoEsquema(const TExercicio& exercicio, const QString& nome)
{
    QString caminho = QDir(PastaEsquemas(exercicio)).filePath(nome.trimmed());
    if (!caminho.contains(QStringLiteral(".xml")))
        caminho += QStringLiteral(".xml");
    return caminho;
}
