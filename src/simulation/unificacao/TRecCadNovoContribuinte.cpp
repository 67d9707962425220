// The registration data written into a separated dependant's new declaration.

#include "TRecCadNovoContribuinte.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/TTabelasCodigo.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/resumo/TResumo.h>

namespace {

// Fills a new declaration from the data gathered for the new taxpayer. IncDadosDeclaracaoSeparar
// looks up the municipality first, and its failing exits all come before the first write, so a
// refused call leaves the declaration unchanged. It then writes the identification to three
// places, directly and twice through Preencher, and finishes with address, contacts, occupation
// and spouse. Phone numbers pass through SemPontuacao on the way.
QString SemPontuacao(QString t)
{
    return t.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

// The fixed values of the identification blocks of the summary.
void Preencher(TResumoIdentificadorDec& i, const TRecCadNovoContribuinte& d, const QString& acesso,
               const QString& exercicio)
{
    // Each value set here is also set on TIdentificador in IncDadosDeclaracaoSeparar, under
    // slightly different field names. A change to one list must be made in the other, or the
    // blocks of one declaration will disagree.
    i.FNome = d.DadosContribuinte.Nome;
    i.FCpf = d.DadosContribuinte.Cpf;
    i.FVersaoBeta = QStringLiteral("N");
    // Kept as text so that all ten zeros survive.
    i.FNumReciboTransmitido = QStringLiteral("0000000000");
    i.FExercicio = exercicio;
    i.FDataUltimoAcesso = acesso;
    i.FTransmitida = QStringLiteral("0");
    i.FTpIniciada = QStringLiteral("1");
    i.FTipoDeclaracaoAES = QStringLiteral("A");
    // Only an exact "C" gives "0"; an empty text, a lower-case "c" or another value gives "1".
    i.FTipoDeclaracao =
        d.Tributacao == QLatin1String("C") ? QStringLiteral("0") : QStringLiteral("1");
    i.FResultadoDeclaracao = QStringLiteral("IAR");
    i.FPrepreenchida = QStringLiteral("0");
    i.FInUtilizouSalvarRecuperarOnLine = QStringLiteral("0");
    i.FInUtilizouRascunho = QStringLiteral("0");
    i.FInUtilizouPGD = QStringLiteral("1");
    i.FInUtilizouOnLine = QStringLiteral("0");
    i.FInUtilizouAssistidaPlanoSaude = QStringLiteral("0");
    i.FInUtilizouAssistidaFontePagadora = QStringLiteral("0");
    i.FInUtilizouAPP = QStringLiteral("0");
    i.FEnderecoDiferente =
        d.EnderecoContribuinte.MudancaEndereco ? QStringLiteral("1") : QStringLiteral("0");
    i.FDeclaracaoRetificadora = QStringLiteral("0");
}

}   // namespace

ResultadoSimples IncDadosDeclaracaoSeparar(const TExercicio& exercicio, TDeclaracao& declaracao,
                                           const TRecCadNovoContribuinte& d)
{
    const TRecEnderecoContribSep& e = d.EnderecoContribuinte;
    // A failed lookup and an unknown municipality are different results: the first is returned at
    // once, the second arrives as a success with an empty code and is judged next.
    const auto municipio = TTabelasCodigo::PesquisaMunicipio(exercicio, e.UF, e.Municipio);
    if (!municipio)
        return ResultadoSimples::Falha(municipio.Erro());
    // An address in Brazil needs the municipality's code: one the tables do not know is refused
    // rather than written empty.
    if (e.Brasil && municipio.Valor().Codigo.trimmed().isEmpty())
        return ResultadoSimples::Falha(
            QStringLiteral("O município \"%1\" (%2) não consta da tabela de municípios. "
                           "Escolha o município nos dados do novo contribuinte.")
                .arg(e.Municipio, e.UF));
    // Read once, so the identification, both summary blocks and the save time carry the same
    // moment.
    const QString acesso = AgoraLocal().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));

    TIdentificador& id = declaracao.Identificador();
    id.Fnome = d.DadosContribuinte.Nome;
    id.Fcpf = d.DadosContribuinte.Cpf;
    id.FversaoBeta = QStringLiteral("N");
    id.FNumReciboTransmitido = QStringLiteral("0000000000");
    id.Fexercicio = exercicio.Exercicio();
    id.FdataUltimoAcesso = acesso;
    id.Ftransmitida = QStringLiteral("0");
    id.FtpIniciada = QStringLiteral("1");
    id.FtipoDeclaracaoAES = QStringLiteral("A");
    // Must follow the same rule as Preencher: "C" gives "0", anything else "1".
    id.FtipoDeclaracao =
        d.Tributacao == QLatin1String("C") ? QStringLiteral("0") : QStringLiteral("1");
    id.FresultadoDeclaracao = QStringLiteral("IAR");
    id.Fprepreenchida = QStringLiteral("0");
    id.FinUtilizouSalvarRecuperarOnLine = QStringLiteral("0");
    id.FinUtilizouRascunho = QStringLiteral("0");
    id.FinUtilizouPGD = QStringLiteral("1");
    id.FinUtilizouOnLine = QStringLiteral("0");
    id.FinUtilizouAssistidaPlanoSaude = QStringLiteral("0");
    id.FinUtilizouAssistidaFontePagadora = QStringLiteral("0");
    id.FinUtilizouAPP = QStringLiteral("0");
    id.FenderecoDiferente = e.MudancaEndereco ? QStringLiteral("1") : QStringLiteral("0");
    id.FdeclaracaoRetificadora = QStringLiteral("0");
    // The summary holds two identification blocks of its own, one inside the tax calculation, and
    // both need the values just set above.
    Preencher(declaracao.Resumo().CalculoImposto().Identificador(), d, acesso,
              exercicio.Exercicio());
    Preencher(declaracao.Resumo().IdentificadorDeclaracao(), d, acesso, exercicio.Exercicio());
    declaracao.DefinirDataHoraSalvamento(acesso);

    TDadosContribuinte& c = declaracao.DadosContribuinte();
    c.FTipoLogradouro = e.Tipo;
    c.FLogradouro = e.Logradouro;
    c.FNumero = e.Numero;
    c.FComplemento = e.Complemento;
    c.FCep = e.CEP;
    c.FBairro = e.Bairro;
    c.FUF = e.UF;
    // Code and name come from the same table result and not from the text in e.Municipio, so they
    // belong together. For an address abroad the code may be empty, as the check above covers
    // Brazil only.
    c.FMunicipioCodigo = municipio.Valor().Codigo;
    c.FMunicipioDescricao = municipio.Valor().Nome;
    c.FDDD = d.DadosContribuinte.DDDTelefone;
    // Dots, hyphens and slashes go, so 99999-1234 becomes 999991234; spaces and parentheses would
    // stay. The area code is copied as given.
    c.FTelefone = SemPontuacao(d.DadosContribuinte.Telefone);
    c.FDataNascimento = d.DadosContribuinte.DtNasc;
    c.FTituloEleitor = d.DadosContribuinte.TitEleitor;
    c.FNaturezaOcupacao = d.OcupacaoContribuinte.CodigoNatOcupacao;
    c.FOcupacaoPrincipal = d.OcupacaoContribuinte.CodigoOcupacaoPrinc;
    c.FDDDCelular = d.DadosContribuinte.DDDCelular;
    c.FCelular = SemPontuacao(d.DadosContribuinte.Celular);
    c.FEmail = d.DadosContribuinte.Email;
    c.FDeficiente = d.DadosContribuinte.DoencaGrave ? QStringLiteral("S") : QStringLiteral("N");
    // The sense is inverted: this flag is "1" for an address abroad.
    c.FExterior = e.Brasil ? QStringLiteral("0") : QStringLiteral("1");
    // The spouse's CPF is written only when there is a spouse; the other branch sets the flag and
    // leaves FCPFConjuge as it was.
    if (d.PossuiConjuge) {
        c.FConjuge = QStringLiteral("1");
        c.FCPFConjuge = d.DadosContribuinte.CpfConjuge;
    } else {
        c.FConjuge = QStringLiteral("0");
    }
    // For an address abroad no country code is set here, and the field keeps the value it had.
    if (e.Brasil)
        c.FPaisCodigo = QStringLiteral("105");
    return {};
}
