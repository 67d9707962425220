// The export of fees to the accounting product Stellum.
#include "TExportacaoStellum.h"

#include "CFaturamento.h"

#include <billing/calculo/ContarItensFaturamento.h>
#include <billing/honorarios/TPreco.h>
#include <billing/precos/TPrecos.h>
#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <common/Valor.h>
#include <data/TParametros.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

const QString TExportacaoStellum::PREFIXO = QStringLiteral("FISCOR10J");
const QString TExportacaoStellum::MSG_CONTA = QStringLiteral("Conta corrente inválida.");
const QString TExportacaoStellum::MSG_CATEGORIA = QStringLiteral("Categoria inválida.");
const QString TExportacaoStellum::MSG_EM_ANDAMENTO = QStringLiteral(
    "Outra exportação para o Stellum está em andamento. Tente novamente em instantes.");

namespace {

const QString ROTINA = QStringLiteral("TExportacaoStellum");

// Text the file can carry byte for byte: every character in Windows-1252, none a control.
bool TextoValido(const QString& s)
{
    // Control characters are refused first because a line break inside a field would split the
    // record in two.
    for (const QChar c : s)
        if (c.category() == QChar::Other_Control)
            return false;
    // A character that Windows-1252 lacks does not survive encoding and decoding, so the result
    // then differs from the input. An empty text passes.
    return DecodificarCp1252(CodificarCp1252(s)) == s;
}

QString Dma(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Reorders the text that Dma makes: "05/03/2024" gives "2024" + "03" + "05" = "20240305". An empty
// text, as from an invalid date, stays empty and fills its field with blanks.
QString Amd(const QString& dma)
{
    return dma.mid(6, 4) + dma.mid(3, 2) + dma.left(2);
}

// The 318-character line of a record.
QString Linha(const STR_EXPORTACAO& r)
{
    // Starts as blanks, so a field never written needs no care. The fields below follow one
    // another without a gap up to column 312 (298 + 15 - 1), and columns 313 to 318 stay blank.
    // Codigo and Gerado live in the store only and have no column here.
    QString b(TExportacaoStellum::TAMANHO_LINHA, QLatin1Char(' '));
    auto campo = [&b](const QString& t, int coluna, int largura) {
        TExportacaoStellum::AtualizaBuffer(b, t, coluna, largura);
    };
    // The nine-character prefix and the number share the field: document 42 gives "FISCOR10J42"
    // and nine blanks.
    campo(TExportacaoStellum::PREFIXO + r.NumeroDocGerador, 1, 20);
    campo(r.CodigoCliente, 21, 18);
    campo(Amd(r.DataMovimento), 39, 8);
    campo(r.TipoDocumento, 47, 3);
    campo(TExportacaoStellum::PREFIXO + r.NumeroDocumento, 50, 12);
    campo(r.TipoRegistro, 62, 1);
    campo(Amd(r.Vencimento), 63, 8);
    campo(r.SituacaoDocumento, 71, 1);
    campo(r.CodigoVendedor, 72, 4);
    campo(r.CodigoPortador, 76, 4);
    campo(r.OperacaoRefPortador, 80, 1);
    campo(r.ValorMovimento, 81, 16);
    campo(r.ContaCorrente, 97, 12);
    campo(r.IncluidoDocEmCNAB, 109, 1);
    campo(r.JaImpressoBoletoBancario, 110, 1);
    campo(r.ValorComissaoVendedor, 111, 10);
    campo(r.DataBoletoBancario, 121, 8);
    campo(r.ImpressoPor, 129, 5);
    campo(r.CategoriaTransacao, 134, 5);
    campo(r.CentroCusto, 139, 5);
    campo(r.InformacaoHistContabil, 144, 30);
    // Fourteen columns hold a punctuated CPF in full: eleven digits, two points and a hyphen.
    campo(r.CpfCliente, 174, 14);
    campo(r.NossoNumeroCompleto, 188, 20);
    campo(r.Descricao, 208, 90);
    campo(r.NossoNumeroSequencial, 298, 15);
    return b;
}

}   // namespace

void TExportacaoStellum::AtualizaBuffer(QString& buffer, const QString& texto, int coluna,
                                        int largura)
{
    // Cutting and then padding makes t exactly `largura` characters long, so the replacement
    // leaves the buffer's length and the later columns alone. The field must lie wholly inside the
    // buffer. "BOL" at column 47 with width 3 takes indexes 46 to 48.
    const QString t = texto.left(largura).leftJustified(largura, QLatin1Char(' '));
    buffer.replace(coluna - 1, largura, t);
}

QString TExportacaoStellum::NomeArquivo(const QDateTime& inicio)
{
    // A run begun on 5 March 2024 at 14:07 gives "EXP050320241407.TXT". Case matters in the
    // pattern: MM is the month and mm the minutes.
    return QStringLiteral("EXP") + inicio.toString(QStringLiteral("ddMMyyyyHHmm"))
           + QStringLiteral(".TXT");
}

Valor TExportacaoStellum::CalculaFaturamento(const TDeclaracao& d, const TPrecos& p,
                                             bool controlarMinimo, const QString& irf)
{
    using P = TPrecos;
    const TQuantidadesFaturamento q = ContarItensFaturamentoAnoAnterior(d);
    // Variable income counts by the holder's taxable base alone.
    const int rendaVariavel =
        ConverteString(d.RendaVariavel().TotalBaseCalculo()) > Valor() ? 1 : 0;
    // Sums price times count for each kind of item. Variable income has a factor of 0 or 1, so it
    // is charged once at most, whatever its amount.
    Valor total = p[P::FontePagadoraTitular] * q.FontesTitular
                  + p[P::FontePagadoraDependente] * q.FontesDependentes
                  + p[P::DoacaoPagamento] * q.DoacoesPagamentos + p[P::DeclaracaoBens] * q.Bens
                  + p[P::GanhoCapital] * q.GanhosCapital + p[P::RendaVariavel] * rendaVariavel
                  + p[P::ImovelRural] * q.ImoveisRurais
                  + p[P::RendPJExigSuspTitular] * q.PJESTitular
                  + p[P::RendPJExigSuspDependente] * q.PJESDependentes;
    const Valor minimo = p[P::Minimo];
    // With items of 80,00 and a minimum of 100,00 the controlled fee is 100,00 and the other one
    // 180,00.
    if (controlarMinimo)
        total = std::max(total, minimo);
    else
        total += minimo;
    // A rate that cannot be read counts as zero, so nothing is withheld.
    const Valor taxa = Valor::DeTextoBR(irf.trimmed()).value_or(Valor());
    // Cutting favours the fee: 1,5 per cent of 123,45 is 1,85175, of which 1,85 is withheld,
    // leaving 121,60.
    const Valor retencao = total.PorCento(taxa, Arredonda::Truncar).Truncado(2);
    return total - retencao;
}

// Works in two phases. The loop prices the taxpayers and changes only memory: the lines in
// `conteudo` and the entries in `loja`. The store and the export file are written after it, so
// leaving the loop early, by cancelling or by a failed lookup, leaves both untouched on disk.
Resultado<TResultadoExportacao> TExportacaoStellum::Exportar(const QStringList& cpfs,
                                                             const QString& conta,
                                                             const QString& categoria,
                                                             const QDate& vencimento,
                                                             IProgresso& progresso)
{
    using R = Resultado<TResultadoExportacao>;
    if (!TextoValido(conta))
        return R::Falha(MSG_CONTA);
    if (!TextoValido(categoria))
        return R::Falha(MSG_CATEGORIA);

    const QString dados = FExercicio.Pasta() + QStringLiteral("/Dados");
    // The lock file lives in this folder, so the folder must exist before the lock is tried.
    if (!QDir().mkpath(dados))
        return R::Falha(QStringLiteral("Não foi possível criar a pasta ")
                        + QDir::toNativeSeparators(dados) + QLatin1Char('.'));
    // Held until the method returns. It has to cover both the loading and the writing of the
    // store, or two runs could read the same last number and give it to different taxpayers.
    QLockFile trava(dados + QStringLiteral("/Faturamento.lck"));
    trava.setStaleLockTime(10 * 60 * 1000);
    // Waits up to three seconds for another run to finish.
    if (!trava.tryLock(3000))
        return R::Falha(MSG_EM_ANDAMENTO);

    CFaturamento loja(CFaturamento::CaminhoPadrao(FExercicio));
    const ResultadoSimples aberta = loja.AbrirArquivo();
    if (!aberta)
        return R::Falha(aberta.Erro());

    TParametros parametros(FExercicio);
    // Not fatal: the failure is logged and the run goes on with what the object holds.
    const ResultadoSimples p = parametros.Atualizar();
    if (!p)
        RegistrarLog(ROTINA, QStringLiteral("Parâmetros"), p.Erro());
    // Only the exact text "Sim", blanks around it aside, selects the larger of both; any other
    // text makes the minimum an addition.
    const bool controlarMinimo =
        parametros.FEscritorio.FControlarMinimo.trimmed() == QStringLiteral("Sim");

    // Taken once, so that the records' movement date and the file name agree even when the run
    // passes midnight.
    const QDateTime inicio = AgoraLocal();
    TResultadoExportacao resultado;
    QByteArray conteudo;
    progresso.DefinirTotal(static_cast<int>(cpfs.size()));
    for (int i = 0; i < cpfs.size(); ++i) {
        if (progresso.Cancelado())
            return R::Falha(QStringLiteral("Exportação cancelada: nenhum arquivo foi gravado."));
        const QString& cpf = cpfs.at(i);
        progresso.DefinirPasso(i);
        progresso.DefinirTexto(QStringLiteral("Exportando CPF: ") + cpf);

        // The list may show the CPF punctuated; the registry and the tax program use digits.
        const QString digitos = ApenasNumeros(cpf);
        TContribuinte contribuinte(FExercicio);
        const Resultado<QString> id = contribuinte.PesquisarCpf(digitos);
        // A failed lookup ends the whole run, while a CPF that is merely unknown is listed in
        // SemTabela and skipped.
        if (!id)
            return R::Falha(id.Erro());
        TPreco preco(FExercicio);
        // The empty id is tested first, so LerContribuinte is never asked for the 0 that
        // toLongLong makes of an empty text. A taxpayer skipped here uses up no document number.
        if (id.Valor().isEmpty()
            || !preco.LerContribuinte(FExercicio.AnoBase(), id.Valor().toLongLong())) {
            resultado.SemTabela << cpf;
            continue;
        }

        auto declaracao = std::make_unique<TDeclaracao>(QString());
        const QString xml =
            BuscaDiretorioXML(FExercicio.AnoTrabalho(), FExercicio.Exercicio(), digitos, false);
        // Without a file the declaration stays empty and is still priced, so the fee then rests on
        // the minimum. After a failed load a new object replaces this one, so that nothing read
        // halfway is counted.
        if (!xml.isEmpty() && declaracao->CarregarXml(xml) != 0) {
            RegistrarLog(ROTINA, QStringLiteral("Declaração"), declaracao->ErroCarga());
            declaracao = std::make_unique<TDeclaracao>(QString());   // counts as empty
        }
        const Valor valor = CalculaFaturamento(*declaracao, preco.Precos(), controlarMinimo,
                                               parametros.FEscritorio.FIrf);

        // Searches with the CPF as listed, not with its digits, because that form is what the
        // record below stores. The call is needed for new taxpayers too: it refreshes
        // m_UltimoNumeroGerado, which the next number is built on.
        const QString codigo = loja.PesquisaCpf(cpf);
        const bool jaExportado = !codigo.isEmpty() && loja.LerExportacao(codigo.toInt());
        // An entry found under code "12" gives document 12 again; a new taxpayer after last number
        // 40 gets 41.
        const int documento = jaExportado ? codigo.toInt() : loja.m_UltimoNumeroGerado + 1;

        STR_EXPORTACAO r;
        // AlterarExportacao overwrites every field, so the code must be carried over. A new entry
        // leaves it empty because AdicionarExportacao gives the code.
        r.Codigo = jaExportado ? codigo : QString();
        r.NumeroDocGerador = QString::number(documento);
        r.NumeroDocumento = r.NumeroDocGerador;
        r.DataMovimento = Dma(inicio.date());
        r.Vencimento = Dma(vencimento);
        r.TipoDocumento = QStringLiteral("BOL");
        // The store receives a real blank for these fields, whereas the fields not set here stay
        // empty texts. In the line both come out as blanks.
        const QString branco = QStringLiteral(" ");
        r.SituacaoDocumento = r.CodigoVendedor = r.IncluidoDocEmCNAB = r.JaImpressoBoletoBancario =
            r.ValorComissaoVendedor = r.DataBoletoBancario = r.ImpressoPor = r.CentroCusto =
                r.InformacaoHistContabil = r.NossoNumeroCompleto = branco;
        r.CodigoPortador = QStringLiteral("0000");
        r.OperacaoRefPortador = QStringLiteral("0");
        // The width of 16 matches the field at column 81.
        r.ValorMovimento = FormatoN(valor, 16, 2, Arredonda::MeioParaCima);
        r.ContaCorrente = conta;
        r.CategoriaTransacao = categoria;
        r.CpfCliente = cpf;
        r.Gerado = QStringLiteral("SIM");

        conteudo += CodificarCp1252(Linha(r)) + QByteArrayLiteral("\r\n");
        ++resultado.Exportados;
        if (jaExportado) {
            loja.AlterarExportacao(documento, r);
        } else {
            // Must come before AdicionarExportacao, which records this number in the store.
            loja.m_UltimoNumeroGerado = documento;
            loja.AdicionarExportacao(r);
        }
    }
    progresso.DefinirPasso(static_cast<int>(cpfs.size()));
    // With no line made, neither file nor store is written. This still counts as success: Arquivo
    // is empty and SemTabela names the taxpayers left out.
    if (resultado.Exportados == 0)
        return resultado;

    // The file is kept back until the store is written, and the old store comes back when the
    // file cannot be put in place: a failed run leaves neither.
    const QString pasta = FExercicio.Pasta() + QStringLiteral("/EXP");
    const QString arquivo = pasta + QLatin1Char('/') + NomeArquivo(inicio);
    auto falhaArquivo = [&arquivo](const QString& causa) {
        const QString msg = QStringLiteral("Não foi possível gravar o arquivo ")
                            + QDir::toNativeSeparators(arquivo) + QStringLiteral(": ") + causa;
        RegistrarLog(ROTINA, QStringLiteral("Arquivo"), msg);
        return R::Falha(msg);
    };
    if (!QDir().mkpath(pasta))
        return falhaArquivo(QStringLiteral("a pasta não pode ser criada"));
    // QSaveFile writes to a temporary file, and nothing appears under the final name before
    // commit(). Returning without a commit drops it.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo) != conteudo.size())
        return falhaArquivo(saida.errorString());

    QFile antigo(loja.Arquivo());
    // Decides how a failed commit is undone: a store that was there gets its old bytes back, one
    // created by this run is deleted.
    const bool existia = antigo.exists();
    QByteArray bytesAntigos;
    if (existia && antigo.open(QIODevice::ReadOnly))
        bytesAntigos = antigo.readAll();
    antigo.close();
    const ResultadoSimples gravada = loja.FecharArquivo();
    if (!gravada) {
        saida.cancelWriting();
        return R::Falha(gravada.Erro());
    }
    if (!saida.commit()) {
        // Read before the store is put back, so the message tells why the export file failed.
        const QString causa = saida.errorString();
        if (existia)
            GravarArquivoAtomico(loja.Arquivo(), bytesAntigos);
        else
            QFile::remove(loja.Arquivo());
        return falhaArquivo(causa);
    }
    resultado.Arquivo = arquivo;
    return resultado;
}
