// The office's system parameters kept in ParametrosSistema, with the one-time import of Geral.xml.

#include "TParametros.h"

#include "AposSalvarParametros.h"
#include "CamposParametros.h"
#include "TConsultaPreparada.h"
#include "TTransacao.h"
#include "Tdm.h"
#include "ValorBanco.h"

#include <common/Log.h>

#include <common/Valor.h>
#include <platform/CaminhoArquivo.h>
#include <platform/Cp1252.h>
#include <platform/RaizInstalacao.h>
#include <platform/TServicosPrograma.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <pugixml.hpp>

#include <cstring>
#include <vector>

namespace {

using ETipo = ETipoParametro;
using TCampo = TCampoParametro;

// Markers that a field's fresh value can hold instead of a literal text. Fresco compares them by
// content and puts a value computed at that moment in their place.
const char* const EXERCICIO = PARAMETRO_EXERCICIO;
const char* const ANOBASE = PARAMETRO_ANOBASE;
const char* const ENTREGA = PARAMETRO_ENTREGA;
const char* const AGORA = PARAMETRO_AGORA;
const char* const LOGO = PARAMETRO_LOGO;

// The parameters that have a column of their own.
std::vector<TCampo> ComColuna()
{
    std::vector<TCampo> r;
    for (const TCampo& c : CamposParametros())
        if (c.Coluna)
            r.push_back(c);
    return r;
}

// Filtered once, at the first call, and kept in the same order from then on; LerElemento counts on
// that order. A field without a column is left out of every loop in these methods, the XML
// import's included.
const std::vector<TCampo>& Campos()
{
    static const std::vector<TCampo> campos = ComColuna();
    return campos;
}

// Integer fields: OrdemDeclaracao, AutoUpdate, TipoImpAP.
const char* const INTEIROS[] = {"OrdemDeclaracao", "AutoUpdate", "TipoImpAP"};

const QString ERRO_LEITURA =
    QStringLiteral("Erro no Arquivo  Geral.xml :Não foi possível ler o arquivo");
const QString ERRO_GRAVACAO =
    QStringLiteral("Não foi possível gravar os dados de Parametros erro: ");

// A picture the program can show: JPEG, PNG, BMP or GIF.
bool EhImagem(const QByteArray& b)
{
    // Judged by the leading bytes alone. The extension plays no part, so a PNG named .jpg is
    // accepted.
    return b.startsWith("\xFF\xD8\xFF") || b.startsWith("\x89PNG") || b.startsWith("BM")
           || b.startsWith("GIF8");
}

// Brazilian "1.234,56" to the point form the column takes ("" stays "").
QString NumeroParaBanco(const QString& texto)
{
    // Dots go first: "1.234,56" becomes "1234,56" and then "1234.56". In the other order the new
    // decimal point would be removed too. A dot is always taken as a thousands mark, so decimals
    // must come with a comma.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// Turns a field's text into the value to bind. The flag goes false for a text the type cannot
// hold, and the returned value must then not be used. Gravar refuses the save in that case, while
// Importar uses the flag alone to test old values.
QVariant ValorParaBanco(ETipo tipo, const QString& texto, bool* ok)
{
    *ok = true;
    switch (tipo) {
    case ETipo::Texto: return texto;
    case ETipo::Inteiro: {
        const int v = texto.trimmed().toInt(ok);
        // toInt reports an empty text as an error, so the flag is set back and blank counts as 0.
        if (texto.trimmed().isEmpty()) {
            *ok = true;
            return 0;
        }
        return v;
    }
    case ETipo::Numero: {
        const QString t = NumeroParaBanco(texto);
        // A blank number or date is stored as NULL, not as 0 or an empty text.
        if (t.isEmpty())
            return QVariant();
        const std::optional<Valor> v = Valor::DeTextoPonto(t);
        *ok = v.has_value();
        return v ? GravarValor(*v) : QVariant();
    }
    case ETipo::Data: {
        if (texto.trimmed().isEmpty())
            return QVariant();
        // Day and month need two digits and the date must exist: "30/04/2025" becomes
        // "2025-04-30", while "30/4/2025" and "31/02/2025" are refused.
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        *ok = d.isValid();
        return d.toString(Qt::ISODate);
    }
    }
    return texto;
}

// The way back from ValorParaBanco, giving the text form the fields hold. NULL becomes "0" for an
// integer and an empty text for the other types.
QString ValorDoBanco(ETipo tipo, const QVariant& v)
{
    if (v.isNull())
        return tipo == ETipo::Inteiro ? QStringLiteral("0") : QString();
    const QString t = v.toString();
    switch (tipo) {
    case ETipo::Texto: return t;
    case ETipo::Inteiro: return QString::number(t.toInt());
    case ETipo::Numero: {
        // No thousands dots are added: 1234.56 reads as "1234,56", which NumeroParaBanco turns
        // back into the same number.
        QString r = t;
        return r.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case ETipo::Data: {
        // Only the first ten characters are parsed, so a stored time is dropped:
        // "2025-04-30T00:00:00" gives "30/04/2025". A text that is not an ISO date is returned
        // unchanged.
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : t;
    }
    }
    return t;
}

}   // namespace

TParametros::TParametros(const TExercicio& exercicio) : FBancoProprio(false), FExercicio(exercicio)
{}

TParametros::TParametros(QSqlDatabase banco, const TExercicio& exercicio)
    : FBancoProprio(true), FBanco(std::move(banco)), FExercicio(exercicio)
{}

// Either the connection given to the constructor or the one the exercise opens. A failed open
// gives a default QSqlDatabase, which is not open; the reading methods test for that before they
// use it.
QSqlDatabase TParametros::Banco() const
{
    if (FBancoProprio)
        return FBanco;
    const auto r = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    return r ? r.Valor() : QSqlDatabase();
}

// The fresh value of a field: the exercise's years; the filing deadline, 30 April of the year
// after the current one; the moment; the install root's logo.
QString TParametros::Fresco(const char* valor) const
{
    const QString v = QString::fromUtf8(valor);
    if (v == QLatin1String(EXERCICIO))
        return FExercicio.Exercicio();
    if (v == QLatin1String(ANOBASE))
        return FExercicio.AnoBase();
    // Counted from today's date, not from the exercise: during 2025 this gives "30/04/2026".
    if (v == QLatin1String(ENTREGA))
        return QStringLiteral("30/04/") + QString::number(QDate::currentDate().year() + 1);
    if (v == QLatin1String(AGORA))
        return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v == QLatin1String(LOGO))
        return JuntarCaminho({RaizInstalacao(), QStringLiteral("logo_tarvel.jpg")});
    // A text that matches no marker is itself the value.
    return v;
}

// A snapshot of the current values as text, keyed by column name. LerLinha keeps one in FLidos,
// and Gravar compares a new one with it to find what changed.
QHash<QString, QString> TParametros::Colunas() const
{
    QHash<QString, QString> r;
    // Campo gives a writable reference and so needs a non-const object; here it is only read.
    auto& eu = const_cast<TParametros&>(*this);
    for (const TCampo& c : Campos())
        r.insert(QString::fromLatin1(c.Coluna), c.Campo(eu));
    // These four are kept outside the field table and added by hand. The integer keys must be
    // spelt as in INTEIROS, because Gravar looks them up by those names.
    r.insert(QStringLiteral("OrdemDeclaracao"), QString::number(FOrdemDeclaracoes));
    r.insert(QStringLiteral("AutoUpdate"), QString::number(FAutoUpdate));
    r.insert(QStringLiteral("TipoImpAP"), QString::number(FTipoImpressaoAP));
    r.insert(QStringLiteral("CaminhoDeclaracoesXML"), FEscritorio.FCaminhoDeclaracoesXML);
    return r;
}

// Puts the fresh values into the fields without touching the database. The logo is loaded last,
// since its path is one of the values that may just have been set.
void TParametros::ValoresFrescos()
{
    for (const TCampo& c : Campos())
        c.Campo(*this) = Fresco(c.Fresco);
    FOrdemDeclaracoes = 1;
    FAutoUpdate = 0;
    FTipoImpressaoAP = 0;
    FPreparacao.FRodape = FEscritorio.FRodape;
    CarregarLogo();
}

// Leaves the path and the picture in step: both filled, or both empty when the path is blank, the
// file is missing or cannot be opened, or its content is not a known picture. FArquivoLogo can
// therefore change here, not just FLogo.
void TParametros::CarregarLogo()
{
    FEscritorio.FLogo.clear();
    const QString arquivo = ResolverCaminho(QDir::fromNativeSeparators(FEscritorio.FArquivoLogo));
    QFile f(arquivo);
    if (!FEscritorio.FArquivoLogo.trimmed().isEmpty() && QFileInfo(arquivo).isFile()
        && f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        if (EhImagem(bytes)) {
            FEscritorio.FLogo = bytes;
            return;
        }
    }
    FEscritorio.FArquivoLogo.clear();
}

// Reads the first row by Id into the fields. An empty table is a success with FId at -1 and the
// other fields as they were; Atualizar and Carregar use that to decide whether to create the row.
ResultadoSimples TParametros::LerLinha()
{
    QSqlDatabase banco = Banco();
    if (!banco.isOpen()) {
        RegistrarLog(QStringLiteral("TParametros"), QStringLiteral("LerArquivo"),
                     QStringLiteral("Erro : conexão fechada"));
        return ResultadoSimples::Falha(ERRO_LEITURA);
    }
    // Read by every fee refresh of a batch: the statement is kept compiled.
    TConsultaPreparada consulta(
        banco, QStringLiteral("SELECT * FROM ParametrosSistema ORDER BY Id LIMIT 1"));
    const ResultadoSimples lido = consulta.Executar(QVariantList());
    if (!lido) {
        RegistrarLog(QStringLiteral("TParametros"), QStringLiteral("LerArquivo"),
                     QStringLiteral("Erro : ") + lido.Erro());
        return ResultadoSimples::Falha(ERRO_LEITURA);
    }
    QSqlQuery& q = consulta.Consulta();
    if (!q.next()) {
        FId = -1;
        return {};
    }
    // The names are lower-cased on both sides, here and in the lookup below, so a column is found
    // whatever its spelling in capitals.
    const QSqlRecord reg = q.record();
    // The columns by name (as the database names them, whatever the case), looked up once.
    QHash<QString, int> posicoes;
    for (int i = 0; i < reg.count(); ++i)
        posicoes.insert(reg.fieldName(i).toLower(), i);
    // Every column this class reads must exist; a NULL value reads as "" or 0.
    const auto valor = [&](const char* coluna, bool* existe) {
        const int i = posicoes.value(QString::fromLatin1(coluna).toLower(), -1);
        *existe = i >= 0;
        return i >= 0 ? reg.value(i) : QVariant();
    };
    bool existe = true;
    FId = reg.value(posicoes.value(QStringLiteral("id"), -1)).toLongLong();
    for (const TCampo& c : Campos()) {
        const QVariant v = valor(c.Coluna, &existe);
        // A missing column stops the read, but FId and the fields earlier in the list have already
        // taken the row's values.
        if (!existe)
            return ResultadoSimples::Falha(ERRO_LEITURA);
        c.Campo(*this) = ValorDoBanco(c.Tipo, v);
    }
    // Paired by position with INTEIROS: OrdemDeclaracao, AutoUpdate, TipoImpAP. Changing the order
    // of only one list would load values into the wrong fields.
    int* inteiros[] = {&FOrdemDeclaracoes, &FAutoUpdate, &FTipoImpressaoAP};
    for (int i = 0; i < 3; ++i) {
        const QVariant v = valor(INTEIROS[i], &existe);
        if (!existe)
            return ResultadoSimples::Falha(ERRO_LEITURA);
        *inteiros[i] = v.isNull() ? 0 : v.toString().toInt();
    }
    // The declarations' folder is read too, so that a save knows whether it changed: the
    // settings screen may clear it, and other screens' saves keep it.
    const QVariant pastaXml = valor("CaminhoDeclaracoesXML", &existe);
    // Unlike the fields above, this column may be missing. It then reads as empty, and as FLidos
    // holds the same empty text, a Salvar leaves the column out while the value stays empty.
    FEscritorio.FCaminhoDeclaracoesXML = existe ? pastaXml.toString() : QString();
    FPreparacao.FRodape = FEscritorio.FRodape;
    // Taken before CarregarLogo, which may clear the logo path, so that the snapshot holds what
    // the row holds and a cleared path counts as a change.
    FLidos = Colunas();
    CarregarLogo();
    return {};
}

// Reads just the columns whose fields belong to one XML element. The element must have at least
// one such field, or the SELECT would list no columns. FId and FLidos stay as they were, so this
// does not replace LerLinha as the basis for a later Salvar.
Resultado<bool> TParametros::LerElemento(const char* elemento, const QString& passoLog)
{
    // One short statement instead of the whole row, its logo file and its bookkeeping.
    const auto doElemento = [elemento](const TCampo& c) {
        // Fields kept as root attributes have no element, and strcmp must not be given their null
        // pointer.
        return c.Elemento && std::strcmp(c.Elemento, elemento) == 0;
    };
    QStringList colunas;
    for (const TCampo& c : Campos())
        if (doElemento(c))
            colunas << QString::fromLatin1(c.Coluna);
    const QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM ParametrosSistema ORDER BY Id LIMIT 1");
    QSqlDatabase banco = Banco();
    if (!banco.isOpen())
        return Resultado<bool>::Falha(ERRO_LEITURA);
    TConsultaPreparada consulta(banco, sql);
    const ResultadoSimples r = consulta.Executar(QVariantList());
    if (!r) {
        if (!passoLog.isEmpty())
            RegistrarLog(QStringLiteral("TParametros"), passoLog,
                         QStringLiteral("Erro : ") + r.Erro());
        return Resultado<bool>::Falha(ERRO_LEITURA);
    }
    QSqlQuery& q = consulta.Consulta();
    // False means there is no row yet; the fields keep their values.
    if (!q.next())
        return false;
    // The values are taken by position. This works because the loop walks the same list with the
    // same filter as the one that built the SELECT.
    int i = 0;
    for (const TCampo& c : Campos())
        if (doElemento(c))
            c.Campo(*this) = ValorDoBanco(c.Tipo, q.value(i++));
    return true;
}

Resultado<bool> TParametros::LerParametrosCaixa()
{
    return LerElemento("ParametrosCaixa", QStringLiteral("LerParametrosCaixa"));
}

Resultado<bool> TParametros::LerEscritorio()
{
    // Read for the log's own identity: a failure is answered, never logged.
    return LerElemento("Escritorio", QString());
}

// Writes the row in a transaction: every column when tudo is set or no row exists yet, otherwise
// just those that differ from FLidos. All values are converted before the transaction starts, so
// an invalid one is reported without touching the database.
ResultadoSimples TParametros::Gravar(bool tudo)
{
    const QHash<QString, QString> atual = Colunas();
    QStringList colunas;
    QVariantList valores;
    const auto incluir = [&](const QString& coluna, ETipo tipo) -> bool {
        // Leaving an unchanged column out also means that a value another program wrote to it
        // since the last read is not overwritten.
        if (!tudo && FId >= 0 && FLidos.contains(coluna) && FLidos.value(coluna) == atual[coluna])
            return true;
        bool ok = true;
        const QVariant v = ValorParaBanco(tipo, atual[coluna], &ok);
        if (!ok)
            return false;
        colunas << coluna;
        valores << v;
        // The same value goes to both columns, so that they agree. Only UrJunctra is compared with
        // FLidos to decide whether the pair is written.
        if (coluna == QStringLiteral("UrJunctra")) {
            colunas << QStringLiteral("UrlJunctra");
            valores << v;
        }
        return true;
    };
    for (const TCampo& c : Campos()) {
        if (!incluir(QString::fromLatin1(c.Coluna), c.Tipo))
            return ResultadoSimples::Falha(
                ERRO_GRAVACAO
                + QStringLiteral("valor inválido em %1: \"%2\"")
                      .arg(QString::fromLatin1(c.Coluna), atual[QString::fromLatin1(c.Coluna)]));
    }
    // The results are not checked here: the integers come from QString::number and the folder is
    // plain text, so neither can fail to convert.
    for (const char* c : INTEIROS)
        incluir(QString::fromLatin1(c), ETipo::Inteiro);
    incluir(QStringLiteral("CaminhoDeclaracoesXML"), ETipo::Texto);
    // Nothing changed, which counts as a success without opening a transaction.
    if (colunas.isEmpty())
        return {};

    QSqlDatabase banco = Banco();
    // Every failure below returns before Confirmar, leaving the transaction unconfirmed and FId
    // and FLidos as they were.
    TTransacao transacao(banco);
    if (!transacao.Inicio())
        return ResultadoSimples::Falha(ERRO_GRAVACAO + transacao.Inicio().Erro());
    QSqlQuery q(banco);
    QString sql;
    if (FId < 0) {
        sql = QStringLiteral("INSERT INTO ParametrosSistema (")
              + colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
              + QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))
              + QLatin1Char(')');
    } else {
        // Two changed columns A and B give "SET A = ?, B = ? WHERE Id = ?". The Id is the last
        // placeholder, so FId is appended after all the column values.
        sql = QStringLiteral("UPDATE ParametrosSistema SET ")
              + colunas.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE Id = ?");
        valores << FId;
    }
    if (!q.prepare(sql))
        return ResultadoSimples::Falha(ERRO_GRAVACAO + q.lastError().text());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return ResultadoSimples::Falha(ERRO_GRAVACAO + q.lastError().text());
    qint64 id = FId;
    // A new row's Id is asked for on the same connection, before the transaction is confirmed.
    if (FId < 0) {
        const auto novo = Tdm::ObterID(banco);
        if (!novo)
            return ResultadoSimples::Falha(ERRO_GRAVACAO + novo.Erro());
        id = novo.Valor();
    }
    const ResultadoSimples fim = transacao.Confirmar();
    if (!fim)
        return ResultadoSimples::Falha(ERRO_GRAVACAO + fim.Erro());
    // Updated only after the commit. After a failed save, the next one still sees the same
    // differences and tries them again.
    FId = id;
    FLidos = atual;
    return {};
}

// With a row already read, this overwrites all its columns with fresh values; a new row is
// inserted only while FId is negative.
ResultadoSimples TParametros::CriarInfoDefault()
{
    ValoresFrescos();
    return Gravar(true);
}

ResultadoSimples TParametros::Salvar()
{
    ResultadoSimples r = Gravar(false);
    if (r) {
        // The follow-up runs after every successful save, even when no column had changed, and has
        // no effect on the result returned.
        const auto apos = ServicosPrograma().Obter<TAposSalvarParametros>();
        if (apos && apos->Gravados)
            apos->Gravados(*this);
    }
    return r;
}

ResultadoSimples TParametros::Atualizar()
{
    ResultadoSimples r = LerLinha();
    if (!r)
        return r;
    if (FId < 0) {
        if (!CriarInfoDefault())
            return ResultadoSimples::Falha(ERRO_LEITURA);
        // Read back after the insert, so that the fields and FLidos come from the stored row.
        return LerLinha();
    }
    return r;
}

// A row in the database wins over the old file, which is looked at only while the table is empty.
// Without a usable path to it, Atualizar creates the row from the fresh values.
ResultadoSimples TParametros::Carregar(const QString& arquivoLegado)
{
    FArquivo = arquivoLegado;
    const ResultadoSimples r = LerLinha();
    if (!r)
        return r;
    if (FId >= 0)
        return {};
    const QString legado = ResolverCaminho(QDir::fromNativeSeparators(arquivoLegado));
    if (arquivoLegado.trimmed().isEmpty() || !QFileInfo(legado).isFile())
        return Atualizar();
    return Importar(legado);
}

ResultadoSimples TParametros::Importar(const QString& arquivo)
{
    // Filled first, so that fields of elements the file does not have keep a fresh value.
    ValoresFrescos();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return ResultadoSimples::Falha(ERRO_LEITURA);
    // The bytes are decoded here and handed over as UTF-8 with the encoding stated, so the parser
    // does not have to detect it.
    const QByteArray bytes = DecodificarAnsiOuUtf8(f.readAll()).toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result p = doc.load_buffer(
        bytes.constData(), static_cast<std::size_t>(bytes.size()),
        pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute, pugi::encoding_utf8);
    if (!p)
        return ResultadoSimples::Falha(
            QStringLiteral("O arquivo %1 não é um XML válido (posição %2): %3")
                .arg(arquivo)
                .arg(p.offset)
                .arg(QString::fromUtf8(p.description())));
    const pugi::xml_node raiz = doc.document_element();
    // A root with attributes but no child nodes is refused as well, before anything is written.
    if (!raiz || !raiz.first_child())
        return ResultadoSimples::Falha(
            QStringLiteral("Não existe nenhuma informação para leitura."));

    const auto ler = [](const pugi::xml_node& no, const TCampo& c, TParametros& p2) {
        // An attribute that is present but empty stays empty; only an absent one takes the Ausente
        // value. That is a separate default from Fresco, which applies when the whole element is
        // missing.
        const pugi::xml_attribute a = no.attribute(c.Atributo);
        c.Campo(p2) = a ? QString::fromUtf8(a.value()) : p2.Fresco(c.Ausente);
    };
    // Root attributes.
    for (const TCampo& c : Campos()) {
        if (!c.Elemento && c.Atributo)
            ler(raiz, c, *this);
    }
    bool ok = false;
    // An absent attribute reads as an empty text, which toInt refuses, so it ends at the default
    // of 1 like any text that is not a number. FTipoImpressaoAP is not read from the file and
    // keeps the 0 set above.
    FOrdemDeclaracoes = QString::fromUtf8(raiz.attribute("OrdemDeclaracao").value()).toInt(&ok);
    if (!ok)
        FOrdemDeclaracoes = 1;
    FAutoUpdate = QString::fromUtf8(raiz.attribute("AutoUpdate").value()).toInt(&ok);
    if (!ok)
        FAutoUpdate = 0;
    FRecibo.FQtdVias = QString::fromUtf8(raiz.attribute("QuantVias").value());
    if (FRecibo.FQtdVias.trimmed().isEmpty())
        FRecibo.FQtdVias = QStringLiteral("0");

    // Child elements in document order; one that occurs twice is read twice.
    for (pugi::xml_node e = raiz.first_child(); e; e = e.next_sibling()) {
        // Text between the elements also appears as a node and is passed over.
        if (e.type() != pugi::node_element)
            continue;
        for (const TCampo& c : Campos()) {
            if (c.Elemento && c.Atributo && std::strcmp(c.Elemento, e.name()) == 0)
                ler(e, c, *this);
        }
        if (std::strcmp(e.name(), "Escritorio") == 0) {
            const QString padrao = Fresco(LOGO);
            // A logo path that leads to no file is replaced by the install root's logo, or by an
            // empty path when that is missing too. CarregarLogo must run again afterwards, because
            // the picture in memory belongs to the earlier path.
            if (!QFileInfo(ResolverCaminho(QDir::fromNativeSeparators(FEscritorio.FArquivoLogo)))
                     .isFile())
                FEscritorio.FArquivoLogo = QFileInfo(padrao).isFile() ? padrao : QString();
            CarregarLogo();
        } else if (std::strcmp(e.name(), "Recibo") == 0) {
            if (FRecibo.FDescServico.trimmed().isEmpty())
                FRecibo.FDescServico = QStringLiteral("1");
            if (FRecibo.FQtdVias.trimmed().isEmpty())
                FRecibo.FQtdVias = QStringLiteral("0");
        } else if (std::strcmp(e.name(), "ParametrosCaixa") == 0) {
            // Set after the attributes were read, so whatever the file holds for these two ages is
            // replaced by "0".
            FParametrosCaixa.FIdadeMinimaCpfDependente = QStringLiteral("0");
            FParametrosCaixa.FIdadeMinimaCpfAlimentado = QStringLiteral("0");
        } else if (std::strcmp(e.name(), "CompartilharXML") == 0) {
            // Replaced in the same way: sharing starts as "N" after an import, whatever the file
            // says.
            FCompartilharXML.FHabilitarCompartilhamento = QStringLiteral("N");
        }
    }
    FPreparacao.FRodape = FEscritorio.FRodape;

    // A value of the old file that its column does not take ("10%" for a rate, a date
    // "30/4/2024") takes its fresh value, logged: the row is written once, and the import is
    // not tried again at every start.
    for (const TCampo& c : Campos()) {
        bool converte = true;
        // The same conversion Gravar applies, run here for its flag alone, so that one bad value
        // does not make the whole write fail.
        ValorParaBanco(c.Tipo, c.Campo(*this), &converte);
        if (converte)
            continue;
        const QString lido = c.Campo(*this);
        // The fresh value has to convert itself, since it is not tested again before Gravar. The
        // rejected text was copied first, for the log.
        c.Campo(*this) = Fresco(c.Fresco);
        RegistrarLog(QStringLiteral("TParametros"),
                     QStringLiteral("Valor do Geral.xml não convertido em %1; usado o valor "
                                    "padrão")
                         .arg(QString::fromLatin1(c.Coluna)),
                     QStringLiteral("\"%1\">>\"%2\"").arg(lido, c.Campo(*this)));
    }
    // Forces an INSERT with every column.
    FId = -1;
    const ResultadoSimples gravado = Gravar(true);
    if (!gravado)
        return gravado;
    return LerLinha();
}
