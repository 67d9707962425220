// Migration of each taxpayer's legacy simulation folder: cash, paying sources, properties.

#include "TMigracaoCentralSimulacao.h"

#include "ConversoesMigracao.h"
#include "MigracaoXml.h"

#include <common/Documentos.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace migracao;

namespace {

// How an attribute of the paying-source and property files becomes a column value.
enum class EForma
{
    Ignorar,      // read, not stored
    Dinheiro,     // Brazilian amount, thousands points allowed, empty is 0
    FlagFalse,    // "false" is 0, anything else 1
    NaoVazio,     // 1 when not empty
    SimOuTrue,    // "S" or "true" is 1, anything else 0
    Fator,        // Brazilian number kept with all its places (eight for a reduction factor)
    Inteiro,      // whole number, required
    InteiroOu0,   // whole number, empty is 0
    // Stored exactly as read, without trimming, so an empty attribute stays an empty string here.
    Texto,
    // Goes through TextoOuNulo, for columns where an empty text is to be told apart from a stored
    // one.
    TextoOuNulo,
    DataOuNula,   // dd/mm/yyyy as yyyy-mm-dd; empty or 30/12/1899 is NULL
};

// One row of a mapping table: which attribute to read, which column receives it and how the text
// is converted. The tables below are plain data, so a new field needs a row there and no new code
// unless it needs a new form.
struct TCampo
{
    // The name is handed to Atributo as it stands, and it also prefixes the error message when the
    // value does not convert.
    const char* FAtributo;
    // Left empty for an Ignorar field, which Colunas skips before it looks at the column name.
    const char* FColuna;
    EForma FForma;
};

// Turns one attribute's text into the value to bind for its column. An empty QVariant stands for
// NULL, and text that its form cannot accept raises TErroMigracao, to which Colunas adds the
// attribute name.
QVariant Converter(const TCampo& c, const QString& v)
{
    switch (c.FForma) {
    case EForma::Ignorar: return {};
    case EForma::Dinheiro: return GravarValor(Exigir(NumeroMilharEstrito(v)));
    case EForma::FlagFalse: return FlagFalse(v);
    case EForma::NaoVazio: return v.isEmpty() ? 0 : 1;
    case EForma::SimOuTrue: return v == QLatin1String("S") || v == QLatin1String("true") ? 1 : 0;
    // Read here as a double instead of going through GravarValor, so that the decimal places
    // survive. Empty or blank text gives 0.0.
    case EForma::Fator: {
        QString t = v.trimmed();
        if (t.isEmpty())
            return 0.0;
        t.remove(u'.');
        t.replace(u',', u'.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            throw TErroMigracao{QStringLiteral("número inválido: \"%1\"").arg(v)};
        return d;
    }
    case EForma::Inteiro: return Exigir(InteiroEstrito(v));
    case EForma::InteiroOu0: return v.trimmed().isEmpty() ? 0 : Exigir(InteiroEstrito(v));
    case EForma::Texto: return v;
    case EForma::TextoOuNulo: return TextoOuNulo(v);
    case EForma::DataOuNula:
        // A blank date and the placeholder date both give NULL. The placeholder is compared with
        // the untrimmed text, so it has to match exactly. Other text must be a valid date or the
        // conversion throws.
        if (v.trimmed().isEmpty() || v == QLatin1String("30/12/1899"))
            return {};
        return Exigir(DataIsoDeDma(v));
    }
    // The switch has no default branch, which lets a compiler warn when a new EForma value is not
    // handled. This return covers the path after the switch.
    return {};
}

// Every attribute read first (a missing one throws), then converted (a value that does not
// read throws); the row's columns after ContribuinteId.
QList<TColuna> Colunas(const pugi::xml_node& no, const QList<TCampo>& campos, qint64 id)
{
    // Holds one text per field, ignored ones included, so that lidos[i] belongs to campos[i] in
    // the second loop. Skipping a field in the first loop would shift the values that follow it
    // into the wrong columns.
    QStringList lidos;
    for (const TCampo& c : campos)
        lidos << Atributo(no, c.FAtributo);
    QList<TColuna> r{{QStringLiteral("ContribuinteId"), id}};
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const TCampo& c = campos[i];
        // The attribute has already been read, so an ignored field such as id is still required to
        // be present even though it yields no column.
        if (c.FForma == EForma::Ignorar)
            continue;
        try {
            r << TColuna{QString::fromLatin1(c.FColuna), Converter(c, lidos[i])};
        } catch (const TErroMigracao& e) {
            // Rethrown with the attribute in front, because the message of a conversion speaks of
            // the value alone. A bad valorReducao1 is then reported as "valorReducao1: " followed
            // by the cause.
            throw TErroMigracao{QString::fromLatin1(c.FAtributo) + QStringLiteral(": ")
                                + e.FMensagem};
        }
    }
    return r;
}

// Mapping for the FontePagadora table. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid. Row order sets column order, after the
// ContribuinteId that Colunas puts first.
const QList<TCampo>& CamposFontePagadora()
{
    // Attribute and column names often differ, and the column names are passed on as written.
    // Spellings such as ValorRIPPAImpostoRetiroFonte are database names, so correcting one here
    // means changing the table as well. Inteiro fields such as iDDependente and tipoDoRendimento
    // have no default for empty text, and one that does not read rejects its whole record.
    static const QList<TCampo> c = {
        {"id", "", EForma::Ignorar},
        {"deletado", "Deletado", EForma::FlagFalse},
        {"valorDeducoes", "ValorDeducoes", EForma::Dinheiro},
        {"valorRendimentos", "ValorRendimentos", EForma::Dinheiro},
        {"rIPPA_IRPFSobre13Salario", "ValorRIPPAIRRFSobre13Salario", EForma::Dinheiro},
        {"rIPPA_Valor13Salario", "ValorRIPPA13Salario", EForma::Dinheiro},
        {"rIPPA_ImpostoRetidoFonte", "ValorRIPPAImpostoRetiroFonte", EForma::Dinheiro},
        {"rIPPA_ContrPrevidenciariaOficial", "ValorRIPPAContrPrevidenciaOficial",
         EForma::Dinheiro},
        {"rIPPA_RendRecebidoPJ", "ValorRIPPARendRecebidoPJ", EForma::Dinheiro},
        {"rRA_NumeroDeMeses", "NumeroDeMesesRRA", EForma::Inteiro},
        {"rRA_ImpostoDevido", "ValorImpostoDevidoRRA", EForma::Dinheiro},
        {"rRA_MesRecebimento", "MesRecebimentoRRA", EForma::Inteiro},
        {"rRA_ImpostoRetidoFonte", "ValorImpostoRetidoFonteRRA", EForma::Dinheiro},
        {"rRA_PensaoAlimenticia", "ValorPensaoAlimenticiaRRA", EForma::Dinheiro},
        {"rRA_ContrPrevidenciariaOficial", "ValorContribuicaoPrevOficialRRA", EForma::Dinheiro},
        {"rRA_RendimentosRecebidos", "RendimentosRecebidosRRA", EForma::Dinheiro},
        {"exclusivaNaFonte", "ExclusivaNaFonte", EForma::FlagFalse},
        {"ajusteAnual", "AjusteAnual", EForma::FlagFalse},
        {"recPFEx_DedImpostoPagoCarneLeao", "ValorDedImpPagoCarneLeao", EForma::Dinheiro},
        {"recPFEx_DedLivroCaixa", "ValorDeducaoLivroCaixa", EForma::Dinheiro},
        {"recPFEx_DedPrevidenciaOficial", "ValorDeducaoPrevidenciaOficial", EForma::Dinheiro},
        {"recPFEx_RendExterior", "ValorRendimentoExterior", EForma::Dinheiro},
        {"recPFEx_RendOutros", "ValorOutrosRendimentos", EForma::Dinheiro},
        {"recPFEx_RendAlugueis", "ValorRendimentoAlugueis", EForma::Dinheiro},
        {"recPFEx_RendTrabAssalariado", "ValorRendimentoTrabAssalariado", EForma::Dinheiro},
        {"recPFEx_NIT_PIS_PASEP", "NumeroNITPISPASEP", EForma::Texto},
        {"recPJ_Valor13Salario", "ValorPJ13Salario", EForma::Dinheiro},
        {"recPJ_ContrPrevidenciaSocial", "ValorPJContrPrevidenciaSocial", EForma::Dinheiro},
        {"recPJ_IRPFSobre13Salario", "ValorPJIrpfSobre13Salario", EForma::Dinheiro},
        {"recPJ_ValorImpRetidoFonte", "ValorPJImpostoRetidoFonte", EForma::Dinheiro},
        {"recPJ_ValorRecebidoPJ", "ValorPJRecebidoPJ", EForma::Dinheiro},
        {"nomeFontePagadora", "NomeFontePagadora", EForma::Texto},
        {"cpfCnpjFontePagadora", "NumeroCpfCnpjFontePagadora", EForma::Texto},
        {"nomeDependente", "DependenteNome", EForma::Texto},
        {"iDDependente", "DependenteId", EForma::Inteiro},
        {"referenteAoTitular", "ReferenteTitular", EForma::FlagFalse},
        {"tipoDoRendimento", "TipoRendimento", EForma::Inteiro},
        {"origem", "Origem", EForma::Texto}};
    return c;
}

// Mapping for the Imovel table, built once and shared like the one for paying sources. A value
// that fails here costs more, since MigrarImoveis ends the file at the first bad property instead
// of skipping it.
const QList<TCampo>& CamposImovel()
{
    // The numbering of the auxiliary columns does not follow the attributes: m1 goes to
    // ValorAuxiliar1 and fR1 to ValorAuxiliar2, m2 to ValorAuxiliar3 and fR2 to ValorAuxiliar4.
    // The two Fator rows must not become Dinheiro, which takes another conversion. An empty indice
    // becomes 0, while tipoDoImovel must hold a whole number. Area uses the amount form because it
    // is written with the same separators.
    static const QList<TCampo> c = {
        {"id", "", EForma::Ignorar},
        {"deletado", "Deletado", EForma::FlagFalse},
        {"simulado", "Simulado", EForma::FlagFalse},
        {"valorImpostoPagar", "ValorImpostoPagar", EForma::Dinheiro},
        {"ganhoCapital_Resultado2", "ValorResultado2GanhoCapital", EForma::Dinheiro},
        {"ganhoCapital_Resultado3", "ValorResultado3GanhoCapital", EForma::Dinheiro},
        {"ganhoCapital_Resultado4", "ValorResultado4GanhoCapital", EForma::Dinheiro},
        {"ganhoCapital_Resultado5", "ValorResultado5GanhoCapital", EForma::Dinheiro},
        {"valorReducaoAplicNovoImovel_Red4", "ValorReducaoAplicNovoImovel_Red4", EForma::Dinheiro},
        {"valorReducao1", "ValorReducao1", EForma::Dinheiro},
        {"valorReducao2", "ValorReducao2", EForma::Dinheiro},
        {"valorReducao3", "ValorReducao3", EForma::Dinheiro},
        {"fR1", "ValorAuxiliar2", EForma::Fator},
        {"m1", "ValorAuxiliar1", EForma::Dinheiro},
        {"fR2", "ValorAuxiliar4", EForma::Fator},
        {"m2", "ValorAuxiliar3", EForma::Dinheiro},
        {"valorPassivelReducao_Res1", "ValorPassivoReducaoRes1", EForma::Dinheiro},
        {"valorLiquidoAlienacao", "ValorLiquidoAlienacao", EForma::Dinheiro},
        {"importadoBensDeclaracao", "ImportadoBensDeclaracao", EForma::SimOuTrue},
        {"valorExercicioAtual", "ValorExercicioAtual", EForma::Dinheiro},
        {"valorExercicioAnterior", "ValorExecicioAnterior", EForma::Dinheiro},
        {"unidade", "Unidade", EForma::TextoOuNulo},
        {"uf", "Estado", EForma::TextoOuNulo},
        {"registro", "Registro", EForma::Texto},
        {"registrado", "Registrado", EForma::Texto},
        {"pais", "Pais", EForma::Texto},
        {"numero", "Numero", EForma::Texto},
        {"nomePais", "NomePais", EForma::Texto},
        {"nomeMunicipio", "NomeMunicipio", EForma::Texto},
        {"nomeCartorio", "NomeCartorio", EForma::Texto},
        {"municipio", "Municipio", EForma::Texto},
        {"matricula", "Matricula", EForma::Texto},
        {"logradouro", "Logradouro", EForma::Texto},
        {"discriminacao", "Discriminacao", EForma::Texto},
        {"indice", "Indice", EForma::InteiroOu0},
        {"complemento", "Complemento", EForma::Texto},
        {"codigo", "Codigo", EForma::Texto},
        {"cidade", "Cidade", EForma::Texto},
        {"cep", "Cep", EForma::Texto},
        {"bairro", "Bairro", EForma::Texto},
        {"areaTotal", "AreaTotal", EForma::Dinheiro},
        {"custoAquisicao", "CustoAquisicao", EForma::Dinheiro},
        {"valorAplicacaoEmOutroImovel", "ValorAplicacaoEmOutroImovel", EForma::Dinheiro},
        {"custoCorretagem", "CustoCorretagem", EForma::Dinheiro},
        {"valorAlienacaoImovel", "ValorAlienacaoImovel", EForma::Dinheiro},
        {"valorAquisicaoImovel", "ValorAquisicaoImovel", EForma::Dinheiro},
        {"dataAlienacaoImovel", "DataAlienacaoImovel", EForma::DataOuNula},
        {"dataAquisicaoImovel", "DataAquisicaoImovel", EForma::DataOuNula},
        {"houveOutraAlienacaoUltimos5Anos", "HouveOutraAlienacaoUltimos5Anos", EForma::SimOuTrue},
        {"contribuintePossuiOutroImovel", "ContribuintePossuiOutroImovel", EForma::SimOuTrue},
        {"seraUsadoCompraOutroAte180dias", "SeraUsadoCompraOutroAte180dias", EForma::SimOuTrue},
        {"proprietarioResideImovel", "ProprietarioResideImovel", EForma::SimOuTrue},
        {"totalBensAlienadosMaior35Mil", "ValorTotalBensAlienadosMaior35Mil", EForma::Dinheiro},
        {"descricaoImovel", "DescricaoImovel", EForma::TextoOuNulo},
        {"tipoDoImovel", "TipoBemId", EForma::Inteiro},
        {"rendIsentosNaoTribut", "RendIsentosNaoTribut", EForma::Dinheiro},
        {"rendSujeitosTribExcl", "RendSujeitosTribExcl", EForma::Dinheiro},
        {"discriminacaoorigem", "DiscriminacaoOrigem", EForma::Texto}};
    return c;
}

// The taxpayer's simulation folder, <year folder>/Simulações/<cpf>, whatever the letter case on
// disk.
QString PastaSimulacoes(const QString& pastaAno, const QString& cpf)
{
    // The CPF becomes a step of the path, so the callers check it with CpfDeOnzeDigitos before
    // they get here. The path is resolved as a whole, since the year folder and "Simulações" may
    // also differ in case.
    return ResolverCaminho(JuntarCaminho({pastaAno, QStringLiteral("Simulações"), cpf}));
}

}   // namespace

// Walks the taxpayers in the Contribuinte table and runs the three per-taxpayer migrations on
// each. It depends on that table being filled beforehand, as both the ids and the folder names
// come from it. It returns true whenever it reaches the end; a failed query is the one failure it
// raises itself, as TErroMigracao.
bool TMigracaoCentralSimulacao::Migrar()
{
    const QString rot = QStringLiteral("CentralSimulação");
    Iniciar(rot, kCentral, QStringLiteral("Iniciando migração dos dados da central de simulações"),
            QStringLiteral("Inicio da migração de dados da Central de Simulações"), QString());
    QSqlDatabase db = Banco();
    QSqlQuery q(db);
    // The order by CPF makes runs over the same data process and log the taxpayers in the same
    // sequence.
    if (!q.exec(QStringLiteral("SELECT ContribuinteId, Cpf FROM Contribuinte ORDER BY Cpf")))
        throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
    // The rows are copied out before any work starts, so the inserts made for each taxpayer do not
    // run on the connection while this query is still being stepped through.
    QList<QPair<qint64, QString>> linhas;
    while (q.next())
        linhas << qMakePair(q.value(0).toLongLong(), q.value(1).toString());
    if (linhas.isEmpty())
        Log(rot, QStringLiteral("O cadastro de contribuintes está vazio. Nenhum dado da central "
                                "de simulação será importado."));
    for (const auto& [id, cpf] : std::as_const(linhas)) {
        // The simulation folder is named after the CPF: only 11 digits build that path.
        if (!CpfDeOnzeDigitos(cpf)) {
            Log(rot, QStringLiteral("CPF sem 11 dígitos; pasta de simulações não procurada"),
                QString::number(id) + QStringLiteral(">>") + cpf);
            // One unusable CPF skips that taxpayer alone. This also covers a NULL Cpf, which
            // toString turns into an empty string.
            continue;
        }
        Log(rot, QStringLiteral("Iniciando a migração das simulações do contribuinte ") + cpf);
        Log(rot, QStringLiteral("Migrando os dados da Simulação do Caixa"), cpf);
        // The three calls handle different files and do not depend on each other's outcome. Their
        // results are not looked at, so trouble with one file does not keep the next file or the
        // next taxpayer from being processed. What happened to each file is recorded in FContagens
        // and in the log.
        MigrarSimulacaoCaixa(id, cpf);
        MigrarFontePagadora(id, cpf);
        MigrarImoveis(id, cpf);
        Log(rot, QStringLiteral("Fim da migração das simulações do contribuinte ") + cpf);
    }
    Log(rot, QStringLiteral("Migração da Central de Simulações finalizada"));
    // Marks the step as run, not each file as migrated: it is set even when there were no
    // taxpayers or some files were kept.
    FXmlMigrado.at(kCentral) = true;
    return true;
}

// Stores each cash simulation file as one row of Simulacao. Files are handled one by one and a
// failure moves on to the next, so the return value is true in every case and the result of a file
// is found in its FContagens entry.
bool TMigracaoCentralSimulacao::MigrarSimulacaoCaixa(qint64 contribuinteId, const QString& cpf)
{
    const QString rot = QStringLiteral("SimulacaoAnaliseCaixa");
    // Migrar has made this check already, but the method is public and can be called directly. An
    // unusable CPF counts as nothing to do, not as an error.
    if (!CpfDeOnzeDigitos(cpf))
        return true;
    const QString pasta = PastaSimulacoes(Exercicio().Pasta(), cpf);
    // "S" + CPF + "????.xml" as Windows reads it: up to four characters before the extension.
    QStringList arquivos;
    const QString prefixo = QStringLiteral("S") + cpf;
    // The pattern with "*" is wider than the legacy one, so the length test below narrows it
    // again.
    for (const QString& n : ListarComCuringa(pasta, prefixo + QStringLiteral("*.xml"))) {
        // The prefix has 12 characters (the letter and 11 digits) and ".xml" has 4, so the rest is
        // the free part. A name of 20 characters gives 20 - 12 - 4 = 4 and is taken, one of 21
        // gives 5 and is left out. A name with no free part, 16 characters long, is taken too.
        if (n.size() - prefixo.size() - 4 <= 4)
            arquivos << n;
    }
    for (const QString& nome : std::as_const(arquivos)) {
        const QString caminho = JuntarCaminho({pasta, nome});
        // Kept as an index into FContagens, not as a reference, because each file of this loop
        // asks for an entry of its own.
        const int ic = NovaContagem(nome);
        FErroDescricao.clear();
        OnProgresso(QStringLiteral("Iniciando migração do arquivo ") + nome, 0, 0);
        Log(rot, QStringLiteral("Iniciando migração do arquivo ") + nome, Nativo(caminho));
        QString hash;
        const ECopia copia = ProvarCopia(rot, nome, pasta, nome, -1, hash);
        // Nothing is read until the copy is proved, because the original is given up for deletion
        // after a successful insert. Without a proved copy the file stays where it is and counts
        // as one ignored item.
        if (copia != ECopia::Provada) {
            Log(rot,
                copia == ECopia::Recusada
                    ? QStringLiteral("Não foi possível copiar o arquivo ") + nome
                    : QStringLiteral("A comparação dos hashs falhou."),
                Nativo(caminho));
            FContagens[ic].FIgnorados = 1;
            FContagens[ic].FMantido = true;
            continue;
        }
        OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
        // Becomes true at a single point, after the insert has succeeded. A failure to load, to
        // read the fields or to insert leaves it false, and the file is kept.
        bool gravado = false;
        try {
            Log(rot, QStringLiteral("Abrindo o arquivo ") + nome);
            TXmlLegado xml;
            xml.Carregar(caminho);
            Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" aberto com sucesso"));
            // Stays empty when reading the fields fails, and that is how the code after the inner
            // try knows there is nothing to insert.
            QList<TColuna> colunas;
            try {
                const pugi::xml_node p = Filho(xml.Raiz(), "parametrosSimulacao");
                const QString inicializarZerada = Atributo(p, "inicializarZerada");
                const QString hora = Atributo(p, "horaGeracaoArq");
                const QString data = Atributo(p, "dataGeracaoArq");
                // The value is not stored. The call is there because Atributo throws when the
                // attribute is missing, so a file without dataNascimento is rejected; the cpf
                // attribute below is treated in the same way.
                Atributo(p, "dataNascimento");
                const QString qtd = Atributo(p, "qtdDepInfManualmente");
                const QString tipoCompleta = Atributo(p, "tipoCompleta");
                const QString arquivoSim = Atributo(p, "arquivo");
                const QString descricao = Atributo(p, "descricao");
                const QString anoBase = Atributo(p, "anoBase");
                Atributo(p, "cpf");
                // The list is assigned in one step after every conversion has succeeded, so it is
                // either complete or still empty. The row's owner is the id passed in, not the CPF
                // in the file. XmlSimulacao takes the bytes of the whole document, which keeps the
                // content that has no column of its own. AnoBase stays text as read, and the
                // dependent count passes through the same reader and GravarValor as an amount.
                colunas = {{QStringLiteral("ContribuinteId"), contribuinteId},
                           {QStringLiteral("AnoBase"), anoBase},
                           {QStringLiteral("Descricao"), descricao},
                           {QStringLiteral("Arquivo"), arquivoSim},
                           {QStringLiteral("TipoCompleta"), FlagFalse(tipoCompleta)},
                           {QStringLiteral("QtdeDependentesInformadoManualmente"),
                            GravarValor(Exigir(NumeroMilharEstrito(qtd)))},
                           {QStringLiteral("XmlSimulacao"), xml.Bytes()},
                           {QStringLiteral("DataGeracao"), Exigir(DataHoraIsoDeDma(data, hora))},
                           {QStringLiteral("InicializarZerada"), FlagFalse(inicializarZerada)}};
            } catch (const TErroMigracao& e) {
                Log(rot, QStringLiteral("Falha ao ler os dados do xml."), e.FMensagem);
            }
            if (!colunas.isEmpty()) {
                Log(rot, QStringLiteral("Gravando simulação."),
                    TextoInsert(QStringLiteral("Simulacao"), colunas));
                // Inserir reports failure through its text: an empty string means that the row was
                // written.
                const QString erro = Inserir(Banco(), QStringLiteral("Simulacao"), colunas);
                if (erro.isEmpty()) {
                    gravado = true;
                    Log(rot, QStringLiteral("Simulação gravada com sucesso."));
                } else {
                    Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
                }
            }
        } catch (const TErroMigracao& e) {
            // Reached by errors from outside the inner try, such as a file that does not load. The
            // loop goes on with the next file.
            Log(rot, QStringLiteral("Falha ao abrir o arquivo ") + nome, e.FMensagem);
        }
        Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" fechado"));
        // A simulation that was not written keeps its file beside the proved copy.
        if (gravado) {
            FContagens[ic].FMigrados = 1;
            // Called after the row exists and the copy is proved, the two conditions for giving up
            // the original.
            ApagarDepois(caminho, rot, nome);
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), 0, 0);
        } else {
            FContagens[ic].FIgnorados = 1;
            FContagens[ic].FMantido = true;
        }
    }
    return true;
}

// Moves the taxpayer's paying sources into FontePagadora, one row per record. A record that cannot
// be read or inserted is counted and passed over, and the others are still migrated. It returns
// false when the copy is not proved and true otherwise, even when the file could not be loaded, so
// the caller has to look at FContagens for the full result.
bool TMigracaoCentralSimulacao::MigrarFontePagadora(qint64 contribuinteId, const QString& cpf)
{
    const QString rot = QStringLiteral("FontePagadora");
    if (!CpfDeOnzeDigitos(cpf))
        return true;
    const QString nome = cpf + QStringLiteral("_fontes_pagadoras.xml");
    const QString pasta = PastaSimulacoes(Exercicio().Pasta(), cpf);
    // Resolved again with the file name added, because the name on disk may differ in letter case
    // from the one built here.
    const QString caminho = ResolverCaminho(JuntarCaminho({pasta, nome}));
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração das fontes pagadoras"), 0, 0);
    Log(QStringLiteral("Migração"),
        QStringLiteral("Inicio da migração de dados do arquivo ") + nome, Nativo(caminho));
    // Having no such file is normal for a taxpayer. The return comes before NovaContagem, so no
    // entry is made for a file that does not exist.
    if (!QFileInfo(caminho).isFile()) {
        Log(rot, QStringLiteral("Contribuinte sem fontes pagadoras registradas."));
        Log(rot,
            QStringLiteral("Migração do arquivo ") + nome + QStringLiteral(" Xml finalizado"));
        return true;
    }
    const int ic = NovaContagem(nome);
    QString hash;
    // The name is taken from the resolved path, so the copy uses the spelling on disk, while nome
    // stays the label for log and counts.
    const ECopia copia = ProvarCopia(rot, nome, pasta, QFileInfo(caminho).fileName(), -1, hash);
    if (copia != ECopia::Provada) {
        Log(rot, FErroDescricao);
        // No record has been read at this point, so none can be counted as ignored; FMantido alone
        // shows that the file stayed.
        FContagens[ic].FIgnorados = 0;
        FContagens[ic].FMantido = true;
        Log(rot,
            QStringLiteral("Migração do arquivo ") + nome + QStringLiteral(" Xml finalizado"));
        return false;
    }
    QSqlDatabase db = Banco();
    // Tells a file that was read to its end from one that failed on the way. A load failure leaves
    // FIgnorados at 0, so the count by itself would make it look like a success.
    bool lido = false;
    qsizetype total = 0;
    qsizetype k = 0;
    try {
        Log(rot, QStringLiteral("Abrindo o arquivo ") + nome, Nativo(caminho));
        TXmlLegado xml;
        xml.Carregar(caminho);
        Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" aberto com sucesso"));
        // The list is found by its name, whatever else the root holds.
        const pugi::xml_node registros = Filho(xml.Raiz(), "registros");
        const QList<pugi::xml_node> itens = Filhos(registros);
        total = itens.size();
        if (!registros)
            Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" sem a tag registros"));
        else if (itens.isEmpty())
            Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" sem itens"));
        else {
            OnProgresso(QStringLiteral("Inicio da migração das fontes pagadoras (") + Num(total)
                            + QStringLiteral(")"),
                        0, int(total));
            Log(rot, QStringLiteral("Inicio da migração das fontes pagadoras"),
                QStringLiteral("Total de Registros: ") + Num(total));
        }
        for (const pugi::xml_node& r : itens) {
            // Counted before the record is read, so the progress also advances over records that
            // are later skipped.
            ++k;
            OnProgresso(QStringLiteral("Migrando a fonte pagadora ") + Num(k) + QStringLiteral("/")
                            + Num(total),
                        int(k), int(total));
            Log(rot, QStringLiteral("Migrando os dados da fontes pagadora ") + Num(k)
                         + QStringLiteral("/") + Num(total));
            QList<TColuna> colunas;
            try {
                // This inner try keeps a bad record local. Without it the error would reach the
                // outer catch and the remaining records would be lost.
                colunas = Colunas(r, CamposFontePagadora(), contribuinteId);
            } catch (const TErroMigracao& e) {
                Log(rot, QStringLiteral("Falha ao ler registro."), e.FMensagem);
                ++FContagens[ic].FIgnorados;
                continue;
            }
            Log(rot, QStringLiteral("Inserção de registro."),
                TextoInsert(QStringLiteral("FontePagadora"), colunas));
            const QString erro = Inserir(db, QStringLiteral("FontePagadora"), colunas);
            if (erro.isEmpty()) {
                ++FContagens[ic].FMigrados;
                Log(rot, QStringLiteral("Registro gravado com sucesso."));
            } else {
                // Holds the latest insert error, while the loop carries on. Unlike in
                // MigrarImoveis, this text does not decide the result here; the FIgnorados count
                // does.
                FErroDescricao = QStringLiteral("Falha ao registrar fonte pagadora. Erro ") + erro;
                Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
                ++FContagens[ic].FIgnorados;
            }
        }
        OnProgresso(QStringLiteral("Migrando os dados da fonte pagadora (") + Num(k)
                        + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                    int(k), int(total));
        // Also reached when the list is absent or empty: the loop has nothing to do, and the file
        // counts as read.
        lido = true;
    } catch (const TErroMigracao& e) {
        Log(rot, QStringLiteral("Falha ao abrir o arquivo ") + nome + QStringLiteral("."),
            e.FMensagem);
    }
    Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" fechado"));
    // Records that were not written keep the file in the simulation folder.
    if (lido && FContagens[ic].FIgnorados == 0) {
        ApagarDepois(caminho, rot, nome);
        OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), 1, 1);
    } else {
        FContagens[ic].FMantido = true;
    }
    Log(rot, QStringLiteral("Migração do arquivo ") + nome + QStringLiteral(" Xml finalizado"));
    return true;
}

// Moves the taxpayer's properties into Imovel, stopping at the first one that fails. Rows inserted
// before that point are not undone here. It returns true when the file is absent, has no items or
// was written completely, and false when the copy is not proved or a property fails.
bool TMigracaoCentralSimulacao::MigrarImoveis(qint64 contribuinteId, const QString& cpf)
{
    const QString rot = QStringLiteral("Imovel");
    if (!CpfDeOnzeDigitos(cpf))
        return true;
    const QString nome = cpf + QStringLiteral("_imoveis.xml");
    const QString pasta = PastaSimulacoes(Exercicio().Pasta(), cpf);
    const QString caminho = ResolverCaminho(JuntarCaminho({pasta, nome}));
    bool resultado = false;
    // More than housekeeping: after the loop the result is derived from this text being empty, so
    // an error left by an earlier file would make this one fail.
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração dos imoveis"), 0, 0);
    Log(rot, QStringLiteral("Inicio da migração de dados do arquivo ") + nome, Nativo(caminho));
    if (!QFileInfo(caminho).isFile()) {
        Log(rot, QStringLiteral("Contribuinte sem imoveis registrados."));
        return true;
    }
    const int ic = NovaContagem(nome);
    QString hash;
    // When the copy is not proved the whole block is skipped and resultado is still false, so the
    // closing steps mark the file as kept and log the failure.
    if (ProvarCopia(rot, nome, pasta, QFileInfo(caminho).fileName(), -1, hash)
        == ECopia::Provada) {
        QSqlDatabase db = Banco();
        // Declared outside the try because the ignored count is worked out from it after an
        // exception as well.
        qsizetype total = 0;
        qsizetype k = 0;
        try {
            OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
            Log(rot, QStringLiteral("Abrindo o arquivo ") + nome, Nativo(caminho));
            TXmlLegado xml;
            xml.Carregar(caminho);
            Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" aberto com sucesso"));
            const pugi::xml_node imoveis = Filho(xml.Raiz(), "imoveis");
            const QList<pugi::xml_node> itens = Filhos(imoveis);
            total = itens.size();
            if (!imoveis) {
                Log(rot,
                    QStringLiteral("Arquivo ") + nome + QStringLiteral(" sem a tag registros"));
                // Nothing to migrate is a success here, so the file goes on to ApagarDepois. The
                // empty list below is handled alike.
                resultado = true;
            } else if (itens.isEmpty()) {
                Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" sem itens"));
                resultado = true;
            } else {
                OnProgresso(QStringLiteral("Inicio da migração dos imóveis (") + Num(total)
                                + QStringLiteral(")"),
                            0, int(total));
                Log(rot, QStringLiteral("Inicio da migração dos imóveis"),
                    QStringLiteral("Total de Registros: ") + Num(total));
                for (const pugi::xml_node& im : itens) {
                    ++k;
                    OnProgresso(QStringLiteral("Migrando o imóvel ") + Num(k) + QStringLiteral("/")
                                    + Num(total),
                                int(k), int(total));
                    Log(rot, QStringLiteral("Migrando os dados do imóvel ") + Num(k)
                                 + QStringLiteral("/") + Num(total));
                    // There is no try around this call: a missing attribute or a value that does
                    // not convert goes to the catch below and ends the file, just as a failed
                    // insert does.
                    const QList<TColuna> colunas = Colunas(im, CamposImovel(), contribuinteId);
                    Log(rot, QStringLiteral("Inserção de registro."),
                        TextoInsert(QStringLiteral("Imovel"), colunas));
                    const QString erro = Inserir(db, QStringLiteral("Imovel"), colunas);
                    if (!erro.isEmpty()) {
                        FErroDescricao = QStringLiteral("Falha ao registrar imovel. Erro ") + erro;
                        Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
                        // The remaining properties are not tried. They are counted as ignored
                        // further down, together with the one that failed.
                        break;
                    }
                    ++FContagens[ic].FMigrados;
                    Log(rot, QStringLiteral("Registro gravado com sucesso."));
                }
                resultado = FErroDescricao.isEmpty();
            }
            // Also runs after the break, when k is the position of the property that failed, as in
            // 3/5.
            OnProgresso(QStringLiteral("Migrando os dados do imovel (") + Num(k)
                            + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                        int(k), int(total));
        } catch (const TErroMigracao& e) {
            // Covers bad property fields as well as a file that does not load, since both arrive
            // here as TErroMigracao.
            FErroDescricao = QStringLiteral("Falha ao abrir a tabela Imovel. Erro ") + e.FMensagem;
            resultado = false;
        }
        Log(rot, QStringLiteral("Arquivo ") + nome + QStringLiteral(" fechado"));
        if (resultado) {
            ApagarDepois(caminho, rot, nome);
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
        } else {
            // Counts the failed property and those not reached. With 5 items and a failed insert
            // on the third, 2 were migrated and 5 - 2 = 3 are ignored. If the file did not load,
            // total is still 0 and so is the result.
            FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
        }
    }
    // Set on every path that made a count entry, so the entry says whether the file stayed
    // whatever the cause.
    FContagens[ic].FMantido = !resultado;
    if (resultado)
        Log(rot, QStringLiteral("Migração do arquivo ") + nome
                     + QStringLiteral(" realizada com sucesso"));
    else
        Log(rot, QStringLiteral("Migração do arquivo ") + nome + QStringLiteral(" Xml falhou"),
            FErroDescricao);
    return resultado;
}
