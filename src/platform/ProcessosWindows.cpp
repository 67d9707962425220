// The process layer on Windows: the ToolHelp32 snapshot, TerminateProcess and the service
// control manager.

#include "Processos.h"

#include <QFileInfo>

#include <tlhelp32.h>
#include <windows.h>

#include <memory>
#include <vector>

// Reads the process table from a snapshot, ends a process through its handle and asks the service
// control manager about a service. The factory hands out an object without fields, so each call
// opens the handles it needs and closes them before returning. Listing compares each process's
// user SID with our own, and a failed ending carries the system's message and code back in the
// result.
std::unique_ptr<IProcessos> CriarProcessosWindows();

namespace {

QString CausaSistema(DWORD codigo)
{
    wchar_t* texto = nullptr;
    // The system allocates the text and stores its address through the cast pointer, so it must be
    // released with LocalFree. When no text is found, only the code part is returned.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
    QString r = texto ? QString::fromWCharArray(texto).trimmed() : QString();
    if (texto)
        LocalFree(texto);
    return r + QStringLiteral(" (código %1)").arg(codigo);
}

// The SID of a process's user, as bytes; empty when it cannot be read.
std::vector<BYTE> UsuarioDoProcesso(HANDLE processo)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(processo, TOKEN_QUERY, &token))
        return {};
    DWORD tamanho = 0;
    // Called without a buffer only to learn the size, because the SID is stored behind the
    // TOKEN_USER structure in the same block.
    GetTokenInformation(token, TokenUser, nullptr, 0, &tamanho);
    std::vector<BYTE> buffer(tamanho);
    std::vector<BYTE> sid;
    if (tamanho > 0 && GetTokenInformation(token, TokenUser, buffer.data(), tamanho, &tamanho)) {
        const auto* usuario = reinterpret_cast<const TOKEN_USER*>(buffer.data());
        const DWORD n = GetLengthSid(usuario->User.Sid);
        const auto* p = static_cast<const BYTE*>(usuario->User.Sid);
        // The SID pointer leads into the local buffer, so its bytes are copied out before that
        // buffer is gone.
        sid.assign(p, p + n);
    }
    CloseHandle(token);
    return sid;
}

class TProcessosWindows final : public IProcessos
{
public:
    QList<InfoProcesso> Listar() const override
    {
        QList<InfoProcesso> lista;
        HANDLE foto = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (foto == INVALID_HANDLE_VALUE)
            return lista;
        const std::vector<BYTE> eu = UsuarioDoProcesso(GetCurrentProcess());
        PROCESSENTRY32W e{};
        // Process32FirstW fails unless the structure's size is set first.
        e.dwSize = sizeof(e);
        for (BOOL ok = Process32FirstW(foto, &e); ok; ok = Process32NextW(foto, &e)) {
            InfoProcesso p;
            p.pid = e.th32ProcessID;
            p.nome = QString::fromWCharArray(e.szExeFile);
            HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, e.th32ProcessID);
            // A process that cannot be opened stays in the list with its name, an empty path and
            // doUsuarioAtual false.
            if (h) {
                wchar_t caminho[MAX_PATH * 4];
                DWORD n = static_cast<DWORD>(std::size(caminho));
                if (QueryFullProcessImageNameW(h, 0, caminho, &n))
                    p.caminho = QString::fromWCharArray(caminho, static_cast<qsizetype>(n));
                // Two unreadable SIDs would both be empty and compare equal, hence the check on
                // our own.
                p.doUsuarioAtual = !eu.empty() && UsuarioDoProcesso(h) == eu;
                CloseHandle(h);
            }
            lista.append(p);
        }
        CloseHandle(foto);
        return lista;
    }

    ResultadoSimples Encerrar(qint64 pid) override
    {
        HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
        if (!h)
            return ResultadoSimples::Falha(CausaSistema(GetLastError()));
        const BOOL ok = TerminateProcess(h, 0);
        // Read before the wait and CloseHandle, which may replace the thread's last error.
        const DWORD codigo = GetLastError();
        if (ok)
            WaitForSingleObject(h, 3000);
        CloseHandle(h);
        if (!ok)
            return ResultadoSimples::Falha(CausaSistema(codigo));
        return {};
    }

    bool ServicoEmExecucao(const QString& nome) const override
    {
        SC_HANDLE gerente = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
        if (!gerente)
            return false;
        bool rodando = false;
        const std::wstring n = nome.toStdWString();
        SC_HANDLE servico = OpenServiceW(gerente, n.c_str(), SERVICE_QUERY_STATUS);
        if (servico) {
            SERVICE_STATUS estado{};
            // Only the running state counts; a service that is paused, starting or stopping gives
            // false.
            if (QueryServiceStatus(servico, &estado))
                rodando = estado.dwCurrentState == SERVICE_RUNNING;
            CloseServiceHandle(servico);
        }
        CloseServiceHandle(gerente);
        return rodando;
    }
};

}   // namespace

std::unique_ptr<IProcessos> CriarProcessosWindows()
{
    return std::make_unique<TProcessosWindows>();
}

void TrimAppMemorySize()
{
    // The maximum value in both sizes asks Windows to remove as many pages as possible; they
    // return when next touched.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1),
                             static_cast<SIZE_T>(-1));
}
