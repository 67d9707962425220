// The bank list of the payment types.
#include "TBancos.h"

#include "BancosEmbutidos.h"

#include <billing/acesso/TDAO.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Fills the Bancos table from the built-in list and from a text file, and reads it back for
// display. GerarArquivoBancos drives the work: the built-in list goes first so that its banks can
// take their positions as ids, then the file adds what is still absent under higher ids. Both
// passes compare code and normalised name with the stored rows before inserting, so a repeated run
// skips the banks it finds. An error ends a pass at once, and the rows inserted before it are not
// removed by this code.
const QString TBancos::ERRO_LEITURA =
    QStringLiteral("Ocorreu um erro ao ler o arquivo de bancos: ");

namespace {

const QString ROTINA = QStringLiteral("TBancos");
// The one name NormalizarNome leaves in its own case; the comparison there is exact.
const QString SELECIONAR = QStringLiteral("Selecionar");

// The match is on the stored form, so callers pass the name through NormalizarNome first. A failed
// query is kept apart from "not found", which would lead to an insertion.
Resultado<bool> Existe(Tdm& dados, const QString& codigo, const QString& nome)
{
    TDAO dao(dados);
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT id FROM Bancos WHERE Codigo = :codigo AND Nome = :nome"),
                   {{QStringLiteral(":codigo"), codigo}, {QStringLiteral(":nome"), nome}});
    if (!r)
        return Resultado<bool>::Falha(r.Erro());
    return !dao.Eof();
}

ResultadoSimples Inserir(Tdm& dados, int id, const QString& codigo, const QString& nome)
{
    TDAO dao(dados);
    return dao.Insert(QStringLiteral("INSERT INTO Bancos (id, Codigo, Nome) "
                                     "VALUES (:id, :codigo, :nome)"),
                      {{QStringLiteral(":id"), id},
                       {QStringLiteral(":codigo"), codigo},
                       {QStringLiteral(":nome"), nome}});
}

// Accepts ASCII digits only and refuses empty text, which lets the file reader drop blank lines
// and headings before converting the code.
bool SoDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

}   // namespace

QString TBancos::CaminhoArquivo() const
{
    return FExercicio.Pasta() + QStringLiteral("/Dados/bancos.txt");
}

QString TBancos::NormalizarNome(const QString& nome)
{
    // The cut comes before the trim, so leading blanks count towards the 50 characters.
    const QString n = nome.left(50).trimmed();
    if (n == SELECIONAR)
        return n;
    return RemoverAcentuacao(n).toUpper();
}

ResultadoSimples TBancos::GravaCodAntigo(const QStringList& linhas)
{
    for (int p = 1; p <= linhas.size(); ++p) {
        const QString& linha = linhas.at(p - 1);
        // Characters 0 to 2 are the code, character 3 the separator, and the name starts at 4:
        // "123 Nome do Banco" gives "123" and "NOME DO BANCO".
        const QString codigo = linha.left(3);
        const QString nome = NormalizarNome(linha.mid(4));
        const Resultado<bool> existe = Existe(FExercicio.Dados(), codigo, nome);
        if (!existe)
            return ResultadoSimples::Falha(existe.Erro());
        if (existe.Valor())
            continue;
        TDAO dao(FExercicio.Dados());
        // Rows added from the file may already hold this id, so it is looked up before the
        // insertion. A bank skipped here can still get a later id from the file pass.
        const ResultadoSimples ocupado = dao.Select(
            QStringLiteral("SELECT id FROM Bancos WHERE id = :id"), {{QStringLiteral(":id"), p}});
        if (!ocupado)
            return ocupado;
        if (!dao.Eof())
            continue;   // the position's id went to another bank: the list keeps it
        const ResultadoSimples r = Inserir(FExercicio.Dados(), p, codigo, nome);
        if (!r)
            return r;
    }
    return {};
}

ResultadoSimples TBancos::GravarBancos(const QString& caminho, const QStringList& linhas)
{
    QByteArray conteudo;
    for (const QString& l : linhas)
        conteudo += CodificarCp1252(l) + QByteArrayLiteral("\r\n");
    // A missing folder is created first; if that fails, the error takes the same path as a failed
    // write.
    const ResultadoSimples gravacao =
        QDir().mkpath(QFileInfo(caminho).absolutePath())
            ? GravarArquivoAtomico(caminho, conteudo)
            : ResultadoSimples::Falha(QStringLiteral("pasta inacessível"));
    if (!gravacao) {
        const QString msg = QStringLiteral("Não foi possível gravar o arquivo de bancos ")
                            + QDir::toNativeSeparators(caminho) + QStringLiteral(": ")
                            + gravacao.Erro();
        RegistrarLog(ROTINA, QStringLiteral("GravarBancos"), msg);
        return ResultadoSimples::Falha(msg);
    }
    return {};
}

ResultadoSimples TBancos::LerArquivoBancos(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        const QString msg = ERRO_LEITURA + arquivo.errorString();
        RegistrarLog(ROTINA, QStringLiteral("LerArquivoBancos"), msg);
        return ResultadoSimples::Falha(msg);
    }
    TDAO dao(FExercicio.Dados());
    ResultadoSimples r = dao.Select(QStringLiteral("SELECT MAX(id) AS Maior, COUNT(*) AS Qtde "
                                                   "FROM Bancos"));
    if (!r)
        return ResultadoSimples::Falha(ERRO_LEITURA + r.Erro());
    // Noted before the first insertion and not updated afterwards, because the numbering at the
    // end of the loop depends on how the table was at the start.
    const bool vazia = dao.FieldByName(QStringLiteral("Qtde")).toInt() == 0;
    int proximo = vazia ? 1 : dao.FieldByName(QStringLiteral("Maior")).toInt() + 1;

    const QStringList linhas = DecodificarCp1252(arquivo.readAll()).split(QLatin1Char('\n'));
    // readAll does not report a failure itself, so the file's error state is checked afterwards,
    // before a partial list can be inserted.
    if (arquivo.error() != QFileDevice::NoError) {
        const QString msg = ERRO_LEITURA + arquivo.errorString();
        RegistrarLog(ROTINA, QStringLiteral("LerArquivoBancos"), msg);
        return ResultadoSimples::Falha(msg);
    }
    for (QString linha : linhas) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        const QString codigoTexto = linha.left(3).trimmed();
        if (!SoDigitos(codigoTexto))
            continue;
        // Short codes are padded to three digits, so "7   Nome" is stored with code "007" and
        // matches a row already written that way.
        const QString codigo =
            QStringLiteral("%1").arg(codigoTexto.toInt(), 3, 10, QLatin1Char('0'));
        const QString nome = NormalizarNome(linha.mid(4, 50));
        // The length test must stay ahead of at(3), which needs a fourth character to exist. A
        // line without a blank in that place is skipped, not reported.
        if (nome.isEmpty() || linha.size() < 4 || linha.at(3) != QLatin1Char(' '))
            continue;
        // Rows inserted earlier in this loop are found as well, so a bank listed twice is stored
        // once.
        const Resultado<bool> existe = Existe(FExercicio.Dados(), codigo, nome);
        if (!existe)
            return ResultadoSimples::Falha(ERRO_LEITURA + existe.Erro());
        if (existe.Valor())
            continue;
        r = Inserir(FExercicio.Dados(), proximo, codigo, nome);
        if (!r)
            return ResultadoSimples::Falha(ERRO_LEITURA + r.Erro());
        ++proximo;
        // Applies only if the table was empty at the start: ids run from 1 to 135 and continue at
        // 1000. Otherwise they simply go on from the highest id, for example 300 after 299.
        if (vazia && proximo == 136)
            proximo = 1000;
    }
    return {};
}

ResultadoSimples TBancos::GerarArquivoBancos()
{
    const QStringList& lista = BancosEmbutidos();
    ResultadoSimples r = GravaCodAntigo(lista);
    if (!r)
        return r;
    const QString caminho = CaminhoArquivo();
    // An existing file is left as it is, so banks the office has added to it survive.
    if (!QFileInfo::exists(caminho)) {
        r = GravarBancos(caminho, lista);
        // A failed write is only logged here; if the file cannot be opened, the read below returns
        // that error to the caller.
        if (!r)
            RegistrarLog(ROTINA, QStringLiteral("GerarArquivoBancos"), r.Erro());
    }
    return LerArquivoBancos(caminho);
}

Resultado<std::vector<TBanco>> TBancos::Lista()
{
    TDAO dao(FExercicio.Dados());
    const ResultadoSimples r =
        dao.Select(QStringLiteral("SELECT id, Codigo, Nome FROM Bancos ORDER BY id"));
    if (!r)
        return Resultado<std::vector<TBanco>>::Falha(r.Erro());
    std::vector<TBanco> lista;
    for (dao.First(); !dao.Eof(); dao.Next())
        lista.push_back({dao.FieldByName(QStringLiteral("id")).toInt(),
                         dao.FieldByName(QStringLiteral("Codigo")).toString(),
                         dao.FieldByName(QStringLiteral("Nome")).toString()});
    return lista;
}
