// The other-DARF store on the legacy XML document: root "Fiscor", list "Darfs" whose
// "totalDarfs" keeps the last id handed out, one "Darf" element per DARF.

#include "TDarfOutros.h"

#include <common/Log.h>
#include <common/RotinasTexto.h>
#include <data/legado/TDocumentoXmlLegado.h>

namespace {

// In order: root, list, the list's counter attribute, item, and the item's id attribute. The
// methods below create, fill and search the file through these names, so changing one would leave
// the DARFs of existing files unfound.
constexpr TFormatoLista FORMATO{"Fiscor", "Darfs", "totalDarfs", "Darf", "id"};
const QString ORIGEM = QStringLiteral("TDarfOutros");

// Attributes after "id", in the order in which a new element is written.
struct TAtributo
{
    const char* nome;
    // A pointer to member, so that `d.*campo` reaches this field in whichever record is passed.
    QString TDarfOutro::*campo;
};

// LerElemento and GravarElemento both walk this table, so an attribute added here is read and
// written alike. The id is not in it, which is what lets Alterar write the current record over an
// element without renumbering it.
const TAtributo ATRIBUTOS[] = {
    {"cpf", &TDarfOutro::FCpf},
    {"periodo", &TDarfOutro::FPeriodo},
    {"receita", &TDarfOutro::FReceita},
    {"referencia", &TDarfOutro::FReferencia},
    {"vencimento", &TDarfOutro::FVencimento},
    {"principal", &TDarfOutro::FPrincipal},
    {"multa", &TDarfOutro::FMulta},
    {"juros", &TDarfOutro::FJuros},
    {"total", &TDarfOutro::FTotal},
    {"impresso", &TDarfOutro::FImpresso},
    {"observacao", &TDarfOutro::FObservacao},
};

QString Atributo(const pugi::xml_node& no, const char* nome)
{
    return AtributoXmlOu(no, nome, QString());
}

// Every field is overwritten from the element, the amounts too, so the "0,00" defaults of a new
// record do not show up in one that was read.
TDarfOutro LerElemento(const pugi::xml_node& no)
{
    TDarfOutro d;
    d.FId = Atributo(no, FORMATO.Numero);
    for (const TAtributo& a : ATRIBUTOS)
        d.*a.campo = Atributo(no, a.nome);
    return d;
}

// The node is a pugixml handle, so the copy passed here still changes the caller's document.
// Nothing reaches the disk until the caller runs Gravar.
void GravarElemento(pugi::xml_node no, const TDarfOutro& d)
{
    for (const TAtributo& a : ATRIBUTOS)
        DefinirAtributoXml(no, a.nome, d.*a.campo);
}

QString Ilegivel(const QString& arquivo)
{
    return QStringLiteral("O arquivo %1 não pôde ser lido ou não é um XML válido.").arg(arquivo);
}

}   // namespace

TDarfOutros::TDarfOutros(const QString& v_sArquivo) : FArquivo(v_sArquivo)
{
    GarantirArquivo();
}

// Runs before the load in Incluir, Ler, Alterar, Excluir and TotalDarfs. DoContribuinte is const
// and cannot call it: there a missing file is logged as unreadable and gives an empty list.
bool TDarfOutros::GarantirArquivo()
{
    return TDocumentoXmlLegado::GarantirLista(FArquivo, FORMATO);
}

ResultadoSimples TDarfOutros::CriarXML()
{
    if (TDocumentoXmlLegado::CriarLista(FArquivo, FORMATO))
        return {};
    const QString erro = QStringLiteral("Não foi possível criar o arquivo %1.").arg(FArquivo);
    RegistrarLog(ORIGEM, QStringLiteral("CriarXML"), erro);
    return ResultadoSimples::Falha(erro);
}

void TDarfOutros::LimparInformacoes()
{
    FAtual = TDarfOutro();
}

Resultado<QString> TDarfOutros::Incluir()
{
    const auto falha = [this](const QString& causa) {
        const QString erro =
            QStringLiteral("Não foi possível incluir o DARF em %1: %2").arg(FArquivo, causa);
        RegistrarLog(ORIGEM, QStringLiteral("Incluir"), erro);
        return Resultado<QString>::Falha(erro);
    };
    if (!GarantirArquivo())
        return falha(QStringLiteral("o arquivo não pôde ser criado."));
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return falha(QStringLiteral("o arquivo não pôde ser lido ou não é um XML válido."));
    if (!doc.RaizTemFilhos())
        return falha(QStringLiteral("o arquivo não tem a lista de DARFs."));
    QString id;
    try {
        // NovoItem hands the new number back through `id` and throws when the counter is not an
        // integer. The throw skips Gravar, and `doc` is only a copy in memory, so the file keeps
        // its old content.
        pugi::xml_node no = doc.NovoItem(FORMATO, id);
        GravarElemento(no, FAtual);
    } catch (const TDocumentoXmlLegado::TErro&) {
        return falha(QStringLiteral("o último número de DARF (\"%1\") não é um número inteiro.")
                         .arg(Atributo(doc.Lista(FORMATO.Lista), FORMATO.Contador)));
    }
    if (const ResultadoSimples gravacao = doc.Gravar(FArquivo); !gravacao)
        return falha(gravacao.Erro());
    return id;
}

bool TDarfOutros::Ler(int pID)
{
    // Emptied before anything can fail: each early return leaves a blank record, and the test of
    // FId at the end sees only what this call loaded.
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo)) {
        RegistrarLog(ORIGEM, QStringLiteral("Ler"), Ilegivel(FArquivo));
        return false;
    }
    // Ids are compared as text, so 7 finds "7" but not "07".
    const QString id = QString::number(pID);
    for (const pugi::xml_node& no : doc.Lista(FORMATO.Lista).children(FORMATO.Item)) {
        if (Atributo(no, FORMATO.Numero) != id)
            continue;
        FAtual = LerElemento(no);
        // Only the record in memory changes, but an Alterar after this stores the CPF without
        // punctuation unless the caller sets it again, and DoContribuinte compares the stored
        // text.
        FAtual.FCpf = Extrai(FAtual.FCpf);
    }
    return !FAtual.FId.isEmpty();
}

// Replaces all the attributes of the table, not just the edited ones. Load the DARF with Ler
// first: after LimparInformacoes, Excluir or a failed Ler the current record is blank and would be
// written as such.
ResultadoSimples TDarfOutros::Alterar(int pID)
{
    const auto falha = [this, pID](const QString& causa) {
        const QString erro = QStringLiteral("Não foi possível alterar o DARF %1 em %2: %3")
                                 .arg(pID)
                                 .arg(FArquivo, causa);
        RegistrarLog(ORIGEM, QStringLiteral("Alterar"), erro);
        return ResultadoSimples::Falha(erro);
    };
    if (!GarantirArquivo())
        return falha(QStringLiteral("o arquivo não pôde ser criado."));
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return falha(QStringLiteral("o arquivo não pôde ser lido ou não é um XML válido."));
    const QString id = QString::number(pID);
    for (pugi::xml_node no : doc.Lista(FORMATO.Lista).children(FORMATO.Item)) {
        if (Atributo(no, FORMATO.Numero) == id)
            GravarElemento(no, FAtual);
    }
    if (const ResultadoSimples gravacao = doc.Gravar(FArquivo); !gravacao)
        return falha(gravacao.Erro());
    return {};
}

bool TDarfOutros::Excluir(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo)) {
        RegistrarLog(ORIGEM, QStringLiteral("Excluir"), Ilegivel(FArquivo));
        return false;
    }
    const QString id = QString::number(pID);
    pugi::xml_node lista = doc.Lista(FORMATO.Lista);
    for (pugi::xml_node no : lista.children(FORMATO.Item)) {
        if (Atributo(no, FORMATO.Numero) == id) {
            lista.remove_child(no);
            // The loop has to stop here, since its iterator stands on the node just removed and
            // cannot move on from it. Later DARFs with the same id stay in the file.
            break;
        }
    }
    if (const ResultadoSimples gravacao = doc.Gravar(FArquivo); !gravacao) {
        RegistrarLog(ORIGEM, QStringLiteral("Excluir"), gravacao.Erro());
        return false;
    }
    return true;
}

int TDarfOutros::TotalDarfs()
{
    if (!GarantirArquivo())
        return 0;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo)) {
        RegistrarLog(ORIGEM, QStringLiteral("TotalDarfs"), Ilegivel(FArquivo));
        return 0;
    }
    int total = 0;
    // Counts the child elements whatever their name, while the other methods look only at "Darf".
    // Comments and loose text in the list are not counted.
    for (const pugi::xml_node& no : doc.Lista(FORMATO.Lista).children()) {
        if (no.type() == pugi::node_element)
            ++total;
    }
    return total;
}

QList<TDarfOutro> TDarfOutros::DoContribuinte(const QString& cpf) const
{
    QList<TDarfOutro> darfs;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo)) {
        RegistrarLog(ORIGEM, QStringLiteral("DoContribuinte"), Ilegivel(FArquivo));
        return darfs;
    }
    for (const pugi::xml_node& no : doc.Lista(FORMATO.Lista).children(FORMATO.Item)) {
        // The CPF is matched and returned as the file has it, without the Extrai that Ler applies.
        if (Atributo(no, "cpf") == cpf)
            darfs << LerElemento(no);
    }
    return darfs;
}
