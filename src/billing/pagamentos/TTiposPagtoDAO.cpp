// Reading, writing and checking the office's payment types.
#include "TTiposPagtoDAO.h"

#include "TBancos.h"

#include <billing/acesso/TDAO.h>
#include <billing/honorarios/PegaTipo.h>
#include <common/Documentos.h>

#include <QRegularExpression>

namespace {

// Builds the SQL for the table TiposPagto and turns its rows into TTiposPagto records and back.
// COLUNAS, Valores and Registro carry the same columns as SQL names, bound values and read fields,
// so a column added to one has to be added to the others. Livre and Colisao take the same
// conditions, which lets the account and PIX checks and their texts find the same row. The static
// validators work on text alone, without the database. Inserir and Alterar look for the comma and
// space in COLUNAS, so that separator must stay exact, also where the literals join.
const QString COLUNAS = QStringLiteral(
    "Apelido, DoctoResp, NomeResp, ChavePix, Observacao, Conta, Agencia, Banco, Tipo, TipoChave, "
    "Operacao, TipoConta, DigitoCC, Municipio, CodigoPais, Pais");

// Each key is a colon plus a name from COLUNAS, because Inserir and Alterar form their
// placeholders that way. The code is left out; Alterar adds :codigo itself.
QVariantMap Valores(const TTiposPagto& o)
{
    return {{QStringLiteral(":Apelido"), o.FApelido},
            {QStringLiteral(":DoctoResp"), o.FDoctoResp},
            {QStringLiteral(":NomeResp"), o.FNomeResp},
            {QStringLiteral(":ChavePix"), o.FChavePix},
            {QStringLiteral(":Observacao"), o.FObservacao},
            {QStringLiteral(":Conta"), o.FConta},
            {QStringLiteral(":Agencia"), o.FAgencia},
            {QStringLiteral(":Banco"), o.FBanco},
            {QStringLiteral(":Tipo"), o.FTipo},
            {QStringLiteral(":TipoChave"), o.FTipoChave},
            {QStringLiteral(":Operacao"), o.FOperacao},
            {QStringLiteral(":TipoConta"), o.FTipoConta},
            {QStringLiteral(":DigitoCC"), o.FDvCC},
            {QStringLiteral(":Municipio"), o.FMunicipio},
            {QStringLiteral(":CodigoPais"), o.FCodigoPais},
            {QStringLiteral(":Pais"), o.FPais}};
}

// Reads the row the cursor stands on, so the caller must have ruled out Eof first. It needs the
// code and every column of COLUNAS, which is why its callers select *.
TTiposPagto Registro(const TDAO& dao)
{
    auto texto = [&dao](const char* c) {
        return dao.FieldByName(QString::fromLatin1(c)).toString();
    };
    auto inteiro = [&dao](const char* c) {
        return dao.FieldByName(QString::fromLatin1(c)).toInt();
    };
    TTiposPagto o;
    o.FTipoPgId = inteiro("Codigo");
    o.FApelido = texto("Apelido");
    o.FDoctoResp = texto("DoctoResp");
    o.FNomeResp = texto("NomeResp");
    o.FChavePix = texto("ChavePix");
    o.FObservacao = texto("Observacao");
    o.FConta = texto("Conta");
    o.FAgencia = texto("Agencia");
    o.FBanco = texto("Banco");
    o.FTipo = inteiro("Tipo");
    o.FTipoChave = inteiro("TipoChave");
    o.FOperacao = texto("Operacao");
    o.FTipoConta = inteiro("TipoConta");
    o.FDvCC = texto("DigitoCC");
    o.FMunicipio = texto("Municipio");
    o.FCodigoPais = texto("CodigoPais");
    o.FPais = inteiro("Pais");
    return o;
}

// Works on its own copy. Only these three characters go; spaces and "+" stay and count in the
// lengths ValidarCPFCNPJ tests. CondicaoPix strips the same three in SQL, so the two must change
// together.
QString SemPontuacao(QString s)
{
    s.remove(QLatin1Char('.'));
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char('/'));
    return s;
}

// The empty test comes first because front() needs at least one character.
bool TodosIguais(const QString& s)
{
    return !s.isEmpty() && s.count(s.front()) == s.size();
}

// Holds only for '0' to '9' at an existing index, which ValidarCNPJ ensures by filtering its text.
// '7' (55) minus '0' (48) gives 7.
int Digito(const QString& s, int i)
{
    return s.at(i).unicode() - '0';
}

// Whether a row other than `codigo` satisfies `condicao`.
Resultado<bool> Livre(Tdm& dados, const QString& condicao, QVariantMap valores, int codigo)
{
    TDAO dao(dados);
    valores.insert(QStringLiteral(":codigo"), codigo);
    // The parentheses keep the code test over the whole condition: with an OR in `condicao` and no
    // parentheses, the row being edited could count as its own duplicate.
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT Codigo FROM TiposPagto WHERE Codigo <> :codigo AND (")
                       + condicao + QLatin1Char(')'),
                   valores);
    if (!r)
        return Resultado<bool>::Falha(r.Erro());
    // No row means the value is free. A failed search has already returned above, so it cannot be
    // mistaken for an answer.
    return dao.Eof();
}

// "<code> - <nickname>" of the first type other than `codigo` meeting the condition.
QString Colisao(Tdm& dados, const QString& condicao, QVariantMap valores, int codigo)
{
    TDAO dao(dados);
    valores.insert(QStringLiteral(":codigo"), codigo);
    // A failed search and an empty result both give an empty text, unlike Livre, which reports the
    // failure. With several matches the lowest code is named.
    if (!dao.Select(
            QStringLiteral("SELECT Codigo, Apelido FROM TiposPagto WHERE Codigo <> :codigo "
                           "AND (")
                + condicao + QStringLiteral(") ORDER BY Codigo"),
            valores)
        || dao.Eof())
        return {};
    return dao.FieldByName(QStringLiteral("Codigo")).toString() + QStringLiteral(" - ")
           + dao.FieldByName(QStringLiteral("Apelido")).toString();
}

// Must be paired with ChaveComparada for the same `iTipo`: this normalises the stored key, that
// one the key searched for. The kind of the stored row is not tested, so a key is compared with
// those of all kinds.
QString CondicaoPix(int iTipo)
{
    if (iTipo == TTiposPagto::Celular || iTipo == TTiposPagto::CpfCnpj)
        return QStringLiteral("REPLACE(REPLACE(REPLACE(ChavePix, '.', ''), '-', ''), '/', '') = "
                              ":chave");
    return QStringLiteral("RTRIM(ChavePix) = :chave");
}

// For a CPF or CNPJ key, "12.345-6" becomes "123456" and so matches a row stored with or without
// punctuation. Other kinds keep their inner characters, since "." and "-" are part of an e-mail or
// a random key.
QString ChaveComparada(const QString& sPix, int iTipo)
{
    if (iTipo == TTiposPagto::Celular || iTipo == TTiposPagto::CpfCnpj)
        return SemPontuacao(sPix);
    return sPix.trimmed();
}

}   // namespace

ResultadoSimples TTiposPagtoDAO::Inserir(TTiposPagto& o)
{
    QString nomes = COLUNAS;
    // Turns "Apelido, DoctoResp" into ":Apelido, :DoctoResp"; the first colon is put in front
    // because the replacement only reaches names after a separator. `nomes` is a copy, so COLUNAS
    // stays as it was for the column list below.
    QString parametros =
        QLatin1Char(':') + nomes.replace(QStringLiteral(", "), QStringLiteral(", :"));
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Insert(QStringLiteral("INSERT INTO TiposPagto (") + COLUNAS
                       + QStringLiteral(") VALUES (") + parametros + QLatin1Char(')'),
                   Valores(o));
    // The code is taken from the same TDAO that ran the insert, and only on success; after a
    // failure `o` keeps the code it had.
    if (r)
        o.FTipoPgId = static_cast<int>(dao.UltimoId());
    return r;
}

ResultadoSimples TTiposPagtoDAO::Alterar(const TTiposPagto& o)
{
    QStringList pares;
    // Gives pairs such as "Apelido = :Apelido". All the columns are written, so `o` must be a
    // complete record: a field left at its default overwrites the stored value.
    for (const QString& c : COLUNAS.split(QStringLiteral(", ")))
        pares << c + QStringLiteral(" = :") + c;
    QVariantMap v = Valores(o);
    v.insert(QStringLiteral(":codigo"), o.FTipoPgId);
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Update(QStringLiteral("UPDATE TiposPagto SET ") + pares.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE Codigo = :codigo"),
                   v);
    // An UPDATE that matches no row is not an SQL error, so the row count is what reveals a code
    // that does not exist.
    if (r && dao.LinhasAfetadas() == 0)
        return ResultadoSimples::Falha(QStringLiteral("Tipo de pagamento não encontrado: ")
                                       + QString::number(o.FTipoPgId) + QLatin1Char('.'));
    return r;
}

// Does not look for fee records that use the type; ValidarExclusao answers that. The number of
// rows removed is not tested either, in contrast to Alterar.
ResultadoSimples TTiposPagtoDAO::Excluir(const TTiposPagto& o)
{
    TDAO dao(FExercicio.Dados());
    return dao.Delete(QStringLiteral("DELETE FROM TiposPagto WHERE Codigo = :codigo"),
                      {{QStringLiteral(":codigo"), o.FTipoPgId}});
}

TTiposPagto TTiposPagtoDAO::GetRegistroPagto(int codigo)
{
    TDAO dao(FExercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT * FROM TiposPagto WHERE Codigo = :codigo"),
                    {{QStringLiteral(":codigo"), codigo}})
        || dao.Eof()) {
        // A new TTiposPagto starts with bank "0" and country -1, so both are reset to give the
        // empty record. A failed search ends here too; a caller recognises either case by
        // FTipoPgId being 0.
        TTiposPagto vazio;
        vazio.FBanco.clear();
        vazio.FPais = 0;
        return vazio;
    }
    return Registro(dao);
}

Resultado<std::vector<TTiposPagto>> TTiposPagtoDAO::GetDadosTipoPagtos()
{
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r = dao.Select(QStringLiteral("SELECT * FROM TiposPagto"));
    if (!r)
        return Resultado<std::vector<TTiposPagto>>::Falha(r.Erro());
    std::vector<TTiposPagto> lista;
    for (dao.First(); !dao.Eof(); dao.Next())
        lista.push_back(Registro(dao));
    return lista;
}

Resultado<QStringList> TTiposPagtoDAO::PreencheCombobox(const QString& sOpcDefault)
{
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT Codigo, Apelido, Tipo FROM TiposPagto ORDER BY Tipo"));
    if (!r)
        return Resultado<QStringList>::Falha(r.Erro());
    QStringList itens;
    // The default goes in before the rows and has no code in front, so a reader of the chosen item
    // must expect a text without "<code> - ".
    if (!sOpcDefault.isEmpty())
        itens << sOpcDefault;
    // PegaTipo here is the class's own static method, which class scope finds before the global
    // one. Ordering by Tipo alone leaves the order within one kind to the database.
    for (dao.First(); !dao.Eof(); dao.Next())
        itens << dao.FieldByName(QStringLiteral("Codigo")).toString() + QStringLiteral(" - (")
                     + PegaTipo(dao.FieldByName(QStringLiteral("Tipo")).toInt())
                     + QStringLiteral(") ")
                     + dao.FieldByName(QStringLiteral("Apelido")).toString();
    return itens;
}

Resultado<std::vector<std::pair<QString, QString>>> TTiposPagtoDAO::PreencheCheckCombobox()
{
    using Lista = std::vector<std::pair<QString, QString>>;
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT Codigo, Apelido, Tipo FROM TiposPagto ORDER BY Tipo"));
    if (!r)
        return Resultado<Lista>::Falha(r.Erro());
    Lista itens;
    for (dao.First(); !dao.Eof(); dao.Next()) {
        const QString tipo = PegaTipo(dao.FieldByName(QStringLiteral("Tipo")).toInt());
        // The kind name is stored beside the text, so that a caller can group or filter without
        // taking the text apart. This text has no code, in contrast to PreencheCombobox.
        itens.emplace_back(QLatin1Char('(') + tipo + QStringLiteral(") ")
                               + dao.FieldByName(QStringLiteral("Apelido")).toString(),
                           tipo);
    }
    return itens;
}

QString TTiposPagtoDAO::ListaInformacaoTipPagto(const QString& coluna, const QString& valor)
{
    // A column name cannot be a bound parameter and is joined into the SQL, so only these four
    // names are let through. The match is exact, including case; any other name gives an empty
    // text before a query is run.
    static const QStringList permitidas = {QStringLiteral("Apelido"), QStringLiteral("Conta"),
                                           QStringLiteral("ChavePix"), QStringLiteral("Tipo")};
    if (!permitidas.contains(coluna))
        return {};
    TDAO dao(FExercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT Codigo, Apelido FROM TiposPagto WHERE ") + coluna
                        + QStringLiteral(" = :valor ORDER BY Codigo"),
                    {{QStringLiteral(":valor"), valor}})
        || dao.Eof())
        return {};
    return dao.FieldByName(QStringLiteral("Codigo")).toString() + QStringLiteral(" - ")
           + dao.FieldByName(QStringLiteral("Apelido")).toString();
}

// Fetches the nicknames of all other types and compares them one by one, ignoring case but not
// spaces: "Loja" equals "LOJA" but not "Loja ". InformacaoApelido repeats this comparison and must
// change with it.
Resultado<bool> TTiposPagtoDAO::ValidaApelido(const QString& sApelido, int iCodigo)
{
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT Apelido FROM TiposPagto WHERE Codigo <> :codigo"),
                   {{QStringLiteral(":codigo"), iCodigo}});
    if (!r)
        return Resultado<bool>::Falha(r.Erro());
    // Compared here rather than by SQL, whose UPPER leaves accented letters alone.
    const QString procurado = sApelido.toUpper();
    for (dao.First(); !dao.Eof(); dao.Next())
        if (dao.FieldByName(QStringLiteral("Apelido")).toString().toUpper() == procurado)
            return false;
    return true;
}

// The 6 in the condition is TTiposPagto::Transferencia, so renumbering that enum would break this
// check and InformacaoConta. The same account number under another account type, checking against
// savings, is no duplicate.
Resultado<bool> TTiposPagtoDAO::ValidaConta(int iTipoConta, const QString& sConta, int iCodigo)
{
    return Livre(FExercicio.Dados(),
                 QStringLiteral("Tipo = 6 AND Conta = :conta AND TipoConta = :tipoConta"),
                 {{QStringLiteral(":conta"), sConta}, {QStringLiteral(":tipoConta"), iTipoConta}},
                 iCodigo);
}

// The condition and the compared key both depend on `iTipo`, so the same value has to go to both
// helpers.
Resultado<bool> TTiposPagtoDAO::ValidaPix(const QString& sPix, int iCodigo, int iTipo)
{
    return Livre(FExercicio.Dados(), CondicaoPix(iTipo),
                 {{QStringLiteral(":chave"), ChaveComparada(sPix, iTipo)}}, iCodigo);
}

QString TTiposPagtoDAO::InformacaoApelido(const QString& sApelido, int iCodigo)
{
    TDAO dao(FExercicio.Dados());
    // Ordering by code makes the first match in the loop the one with the lowest code. A failed
    // search gives an empty text, the same as no match.
    if (!dao.Select(
            QStringLiteral("SELECT Codigo, Apelido FROM TiposPagto WHERE Codigo <> :codigo "
                           "ORDER BY Codigo"),
            {{QStringLiteral(":codigo"), iCodigo}}))
        return {};
    const QString procurado = sApelido.toUpper();
    for (dao.First(); !dao.Eof(); dao.Next())
        if (dao.FieldByName(QStringLiteral("Apelido")).toString().toUpper() == procurado)
            return dao.FieldByName(QStringLiteral("Codigo")).toString() + QStringLiteral(" - ")
                   + dao.FieldByName(QStringLiteral("Apelido")).toString();
    return {};
}

QString TTiposPagtoDAO::InformacaoPix(const QString& sPix, int iCodigo, int iTipo)
{
    return Colisao(FExercicio.Dados(), CondicaoPix(iTipo),
                   {{QStringLiteral(":chave"), ChaveComparada(sPix, iTipo)}}, iCodigo);
}

QString TTiposPagtoDAO::InformacaoConta(int iTipoConta, const QString& sConta, int iCodigo)
{
    return Colisao(
        FExercicio.Dados(),
        QStringLiteral("Tipo = 6 AND Conta = :conta AND TipoConta = :tipoConta"),
        {{QStringLiteral(":conta"), sConta}, {QStringLiteral(":tipoConta"), iTipoConta}}, iCodigo);
}

// True when no other payment type is of this kind, whatever its nickname or account.
Resultado<bool> TTiposPagtoDAO::ValidaTipo(int tipo, int iCodigo)
{
    return Livre(FExercicio.Dados(), QStringLiteral("Tipo = :tipo"),
                 {{QStringLiteral(":tipo"), tipo}}, iCodigo);
}

Resultado<bool> TTiposPagtoDAO::ValidarExclusao(int iCodigo)
{
    TDAO dao(FExercicio.Dados());
    // One fee record is enough to block the removal, hence LIMIT 1; the row's content is not read.
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT HonorarioId FROM Honorario WHERE TipoPagto = :codigo "
                                  "LIMIT 1"),
                   {{QStringLiteral(":codigo"), iCodigo}});
    if (!r)
        return Resultado<bool>::Falha(r.Erro());
    return dao.Eof();
}

QString TTiposPagtoDAO::PegaTipo(int tipo)
{
    // The leading :: selects the global function; without it the method would call itself
    // endlessly.
    return ::PegaTipo(tipo);
}

// The length after stripping picks the check. Any other length, an empty text included, is false;
// a blank at either end counts and makes a plain 11-digit CPF fail.
bool TTiposPagtoDAO::ValidarCPFCNPJ(const QString& texto)
{
    const QString s = SemPontuacao(texto);
    if (s.size() == 11)
        return CpfValido(s);
    if (s.size() == 14)
        return ValidarCNPJ(s);
    return false;
}

bool TTiposPagtoDAO::ValidarCNPJ(const QString& cnpj)
{
    QString s;
    // Only ASCII digits are kept, so any punctuation is accepted, and Digito can rely on getting 0
    // to 9.
    for (const QChar c : cnpj)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            s += c;
    // Fourteen zeros would pass the arithmetic below, because a sum of 0 gives check digit 0;
    // hence the test for one repeated digit.
    if (s.size() != 14 || TodosIguais(s))
        return false;
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // Computes the check digit that follows the first `n` digits. The index 13 - n + i aligns the
    // weights to the right: for n = 12 they start at pesos[1] = 5, for n = 13 at pesos[0] = 6.
    auto verificador = [&s](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += Digito(s, i) * pesos[13 - n + i];
        const int resto = soma % 11;
        // A sum of 102 leaves 3 and gives 8; a sum of 120 leaves 10 and gives 1. Remainders 0 and
        // 1 would give 11 and 10, which are not single digits, so they count as 0.
        return resto < 2 ? 0 : 11 - resto;
    };
    return verificador(12) == Digito(s, 12) && verificador(13) == Digito(s, 13);
}

bool TTiposPagtoDAO::ValidarEmail(const QString& email)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}")));
    return re.match(email).hasMatch();
}

bool TTiposPagtoDAO::ValidarNumeroCelular(const QString& numero)
{
    // "+5511900000000" has 14 characters and passes; the same number without "+" has 13 and fails.
    // Spaces, brackets and hyphens are refused, so a mask must be removed beforehand.
    if (numero.size() != 14 && numero.size() != 15)
        return false;
    for (const QChar c : numero)
        if (c != QLatin1Char('+') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    return true;
}

// Tests the shape only: hexadecimal digits in either case and the hyphens are required, while the
// UUID's version digits are not looked at.
bool TTiposPagtoDAO::ValidarNumeroPIX(const QString& chave)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral(
        "[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}")));
    return re.match(chave).hasMatch();
}

ResultadoSimples TTiposPagtoDAO::GerarArquivoBancos()
{
    TBancos bancos(FExercicio);
    return bancos.GerarArquivoBancos();
}
