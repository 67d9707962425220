#pragma once
// What the embedded browser needs before the application object exists, and the browser of
// each system user: the portal login's return scheme registered with the engine, the sandbox
// flag when the program runs as root, and one engine profile per user with its storage in the
// install root.

class QWebEngineProfile;

// Called by each program's main() (and the browser tests' main) before the application object.
void PrepararNavegadorEmbutido();

// As root the engine refuses to start with its sandbox: "--no-sandbox" goes into
// QTWEBENGINE_CHROMIUM_FLAGS (when not there) and the log says so. True when the user is root.
bool AjustarSandboxNavegador(unsigned int idUsuario);
// The log line of the run as root, written once the log can be (after the services exist).
void RegistrarSandboxNavegador();

// The profile of the user running the program: storage and cache in
// <install root>/Navegador/<user> (0700), never shared with another user. Made on first use.
QWebEngineProfile* PerfilNavegador();
