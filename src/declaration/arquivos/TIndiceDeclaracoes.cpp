// The tax program's declaration index: reading it, finding a taxpayer and the declaration file.

#include "TIndiceDeclaracoes.h"

#include <common/Documentos.h>
#include <common/RotinasTexto.h>
#include <platform/CaminhoArquivo.h>
#include <platform/Cp1252.h>

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {

// Loads the index into memory and answers questions about taxpayers from it. The bytes are first
// brought to UTF-8 and parsed, then each child element of the root becomes an entry in FEntradas,
// and FPorCpf maps the CPF text to a position in that vector. Ler adds the program and data
// folders to what LerArquivo parsed; ArquivoDeclaracao needs them, so after a bare LerArquivo,
// DefinirPastas must come first. Lookups use the loaded entries, but ArquivoDeclaracao also checks
// the disk at each call.
const QString RECIBO_ZERADO = QStringLiteral("0000000000");

// The encoding the XML declaration names, in small letters ("" when none).
QByteArray CodificacaoDeclarada(const QByteArray& bytes)
{
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype fim = bytes.indexOf("?>");
    // Without a closing "?>" the declaration counts as empty, so no encoding is found and the
    // choice falls to the UTF-8 check in ComoUtf8.
    const QByteArray decl = bytes.left(fim < 0 ? 0 : fim).toLower();
    const qsizetype p = decl.indexOf("encoding");
    if (p < 0)
        return {};
    qsizetype i = decl.indexOf('=', p);
    if (i < 0)
        return {};
    ++i;
    while (i < decl.size() && (decl.at(i) == ' ' || decl.at(i) == '\t'))
        ++i;
    if (i >= decl.size() || (decl.at(i) != '"' && decl.at(i) != '\''))
        return {};
    // The value ends at the same kind of quote that opened it: encoding='ISO-8859-1' gives
    // iso-8859-1, already in small letters.
    const char aspas = decl.at(i);
    const qsizetype f = decl.indexOf(aspas, i + 1);
    return f < 0 ? QByteArray() : decl.mid(i + 1, f - i - 1);
}

// The file's text as UTF-8 bytes for the parser: UTF-8 when it is, Windows-1252 when the file
// says Latin-1 or is not valid UTF-8.
QByteArray ComoUtf8(QByteArray bytes)
{
    // The byte order mark has to go before CodificacaoDeclarada runs, because that function
    // expects "<?xml" at the very first byte.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QByteArray cod = CodificacaoDeclarada(bytes);
    const bool ansi = cod == "iso-8859-1" || cod == "iso8859-1" || cod == "latin1"
                      || cod == "latin-1" || cod == "windows-1252" || cod == "cp1252";
    // A declared Latin-1 or Windows-1252 wins even when the bytes would also pass as UTF-8.
    // Without such a declaration, a file with a lone byte E9 is not valid UTF-8 and is decoded as
    // Windows-1252, giving "é".
    if (ansi || !EhUtf8Valido(bytes))
        return DecodificarCp1252(bytes).toUtf8();
    return bytes;
}

// A missing attribute gives "", because pugixml answers an empty value for an attribute that is
// not there. Callers therefore can't tell missing from empty.
QString Atributo(const pugi::xml_node& no, const char* nome)
{
    return QString::fromUtf8(no.attribute(nome).value());
}

}   // namespace

QString TEntradaIndice::CpfDigitos() const
{
    return TIndiceDeclaracoes::CpfValido(Cpf);
}

QString TEntradaIndice::Recibo() const
{
    return TIndiceDeclaracoes::ReciboValido(NumReciboTransmitido);
}

bool TEntradaIndice::Transmitida() const
{
    // An unusable receipt arrives here as "", so both tests are needed: one for no valid number,
    // one for the ten zeros of a declaration not yet delivered.
    const QString r = Recibo();
    return !r.isEmpty() && r != RECIBO_ZERADO;
}

QString TEntradaIndice::StatusTransmissao() const
{
    return Transmitida() ? QStringLiteral("Transmitida") : QStringLiteral("Não transmitida");
}

QString TEntradaIndice::Modelo() const
{
    // An absent or empty type also falls on the "Simplificada" side.
    return TipoDeclaracao == QStringLiteral("0") ? QStringLiteral("Completa")
                                                 : QStringLiteral("Simplificada");
}

QString TIndiceDeclaracoes::CpfValido(const QString& cpf)
{
    // Blanks are trimmed only at the ends, so one left inside still counts towards the size:
    // "111.444.777-35" becomes "11144477735" and has 11 characters, while "111 444 777 35" keeps
    // 14 and gives "".
    QString s = cpf.trimmed();
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char('-'));
    if (s.size() != 11 || ExisteCaracter(s))
        return {};
    return s;
}

QString TIndiceDeclaracoes::ReciboValido(const QString& recibo)
{
    const QString s = recibo.trimmed();
    if (s.size() != 10 || ExisteCaracter(s))
        return {};
    return s;
}

QString TIndiceDeclaracoes::CpfPontuado(const QString& cpf)
{
    const QString d = CpfValido(cpf);
    if (d.isEmpty())
        return {};
    return FormatarCpf(d);
}

QString TIndiceDeclaracoes::PastaDados(const QString& pastaPrograma)
{
    if (pastaPrograma.trimmed().isEmpty())
        return {};
    return ResolverCaminho(
        JuntarCaminho({pastaPrograma, QStringLiteral("aplicacao"), QStringLiteral("dados")}));
}

QString TIndiceDeclaracoes::CaminhoIndice(const QString& pastaPrograma)
{
    const QString dados = PastaDados(pastaPrograma);
    if (dados.isEmpty())
        return {};
    return ResolverCaminho(JuntarCaminho({dados, QStringLiteral("idDeclaracoes.xml")}));
}

Resultado<TIndiceDeclaracoes> TIndiceDeclaracoes::Ler(const QString& pastaPrograma)
{
    if (pastaPrograma.trimmed().isEmpty())
        return Resultado<TIndiceDeclaracoes>::Falha(
            QStringLiteral("A pasta do programa do IRPF não foi informada."));
    // The folders are filled in only on success, since a failed result has no index to carry them.
    auto r = LerArquivo(CaminhoIndice(pastaPrograma));
    if (r) {
        r.Valor().FPastaPrograma = pastaPrograma;
        r.Valor().FPastaDados = PastaDados(pastaPrograma);
    }
    return r;
}

Resultado<TIndiceDeclaracoes> TIndiceDeclaracoes::LerArquivo(const QString& arquivo)
{
    using R = Resultado<TIndiceDeclaracoes>;
    const QFileInfo info(arquivo);
    if (arquivo.isEmpty() || !info.exists() || info.isDir())
        return R::Falha(QStringLiteral("O índice de declarações %1 não existe.").arg(arquivo));
    AvisarLeituraIndice(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return R::Falha(QStringLiteral("Não foi possível ler o índice de declarações %1: %2")
                            .arg(arquivo, f.errorString()));
    const QByteArray bytes = ComoUtf8(f.readAll());
    f.close();

    pugi::xml_document doc;
    // The encoding is fixed as UTF-8 because ComoUtf8 has already converted the text, whatever its
    // XML declaration still says. The parser works on its own copy of the buffer, and the
    // attribute values are copied into QString before doc is destroyed.
    const pugi::xml_parse_result p = doc.load_buffer(
        bytes.constData(), static_cast<std::size_t>(bytes.size()),
        pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute, pugi::encoding_utf8);
    if (!p)
        return R::Falha(
            QStringLiteral("O índice de declarações %1 não é um XML válido (posição %2): %3")
                .arg(arquivo)
                .arg(p.offset)
                .arg(QString::fromUtf8(p.description())));
    const pugi::xml_node raiz = doc.document_element();
    if (!raiz)
        return R::Falha(
            QStringLiteral("O índice de declarações %1 não tem elemento raiz.").arg(arquivo));

    TIndiceDeclaracoes indice;
    indice.FArquivo = arquivo;
    for (pugi::xml_node f2 = raiz.first_child(); f2; f2 = f2.next_sibling()) {
        // Text between the children is a node too and must not become an entry.
        if (f2.type() != pugi::node_element)
            continue;
        TEntradaIndice e;
        e.Cpf = Atributo(f2, "cpf");
        e.Nome = Atributo(f2, "nome");
        e.NumReciboTransmitido = Atributo(f2, "numReciboTransmitido");
        e.TipoDeclaracao = Atributo(f2, "tipoDeclaracao");
        e.DeclaracaoRetificadora = Atributo(f2, "declaracaoRetificadora");
        indice.FEntradas.push_back(std::move(e));
    }
    // From the last to the first: the first entry of a CPF is the one found.
    indice.FPorCpf.clear();
    indice.FPorCpf.reserve(static_cast<qsizetype>(indice.FEntradas.size()));
    // Inserting an existing key replaces its value. If entries 0 and 3 carry the same CPF, 3 is
    // stored first and 0 then overwrites it, so Procurar finds entry 0.
    for (int i = static_cast<int>(indice.FEntradas.size()) - 1; i >= 0; --i)
        indice.FPorCpf.insert(indice.FEntradas[static_cast<std::size_t>(i)].Cpf, i);
    return indice;
}

bool TIndiceDeclaracoes::TemDeclaracoes(const QString& pastaPrograma)
{
    const auto r = Ler(pastaPrograma);
    // The entries are looked at only after Ok, so an index that can't be read answers false like
    // an empty one.
    return r.Ok() && !r.Valor().FEntradas.empty();
}

std::vector<TEntradaIndice> TIndiceDeclaracoes::Contribuintes() const
{
    // Gives copies, and a CPF that appears twice in the index appears twice here, unlike in
    // FPorCpf.
    std::vector<TEntradaIndice> r;
    for (const TEntradaIndice& e : FEntradas) {
        if (!e.CpfDigitos().isEmpty())
            r.push_back(e);
    }
    return r;
}

const TEntradaIndice* TIndiceDeclaracoes::Procurar(const QString& cpf) const
{
    // The map's keys are the CPFs as written in the file, so the question is brought to the
    // punctuated form: "11144477735" is looked up as "111.444.777-35".
    const QString pontuado = CpfPontuado(cpf);
    if (pontuado.isEmpty())
        return nullptr;
    const auto it = FPorCpf.constFind(pontuado);
    // The pointer leads into FEntradas and is valid only while this index lives and is not
    // assigned over.
    return it == FPorCpf.cend() ? nullptr : &FEntradas[static_cast<std::size_t>(it.value())];
}

QString TIndiceDeclaracoes::NumeroRecibo(const QString& cpf) const
{
    const TEntradaIndice* e = Procurar(cpf);
    return e ? e->Recibo() : QString();
}

QString TIndiceDeclaracoes::ArquivoDeclaracao(const QString& cpf) const
{
    const QString digitos = CpfValido(cpf);
    // DefinirPastas may leave the data folder empty; it is then derived from the program folder.
    // With both empty there is nowhere to look and the answer is "".
    const QString dados = FPastaDados.isEmpty() ? PastaDados(FPastaPrograma) : FPastaDados;
    if (digitos.isEmpty() || dados.isEmpty())
        return {};
    // The usual file where the tax program writes it: one look at the disk.
    const QString direto = dados + QLatin1Char('/') + digitos + QLatin1Char('/') + digitos
                           + QLatin1Char('-') + RECIBO_ZERADO + QStringLiteral(".xml");
    if (QFileInfo(direto).isFile())
        return direto;
    // The direct name failed, so the folder and then the file are resolved again whatever their
    // letter case on disk. This costs more than the single look above, which is why it comes
    // second.
    const QString pasta = ResolverCaminho(JuntarCaminho({dados, digitos}));
    const QString usual = ResolverCaminho(JuntarCaminho(
        {pasta, digitos + QStringLiteral("-") + RECIBO_ZERADO + QStringLiteral(".xml")}));
    if (QFileInfo(usual).isFile())
        return usual;
    // Without the taxpayer's folder no transmitted file can be there either, so the receipt is not
    // looked up.
    if (!QFileInfo(pasta).isDir())
        return {};
    const QString recibo = NumeroRecibo(digitos);
    if (recibo.isEmpty())
        return {};
    // With receipt 1234567890, CPF 11144477735 gives "11144477735-1234567890.xml" inside the
    // taxpayer's folder.
    const QString transmitida = ResolverCaminho(
        JuntarCaminho({pasta, digitos + QStringLiteral("-") + recibo + QStringLiteral(".xml")}));
    return QFileInfo(transmitida).isFile() ? transmitida : QString();
}
