#pragma once

#include "platform/registrystore/AlmacenRegistro.h"

#include <cstdint>
#include <string>

// Registry procedures of the station. Texts are UTF-8 here; the registry store
// converts them to and from what the registry holds at its boundary. Nothing in
// this module reports a failure: what cannot be read reads as missing, and a
// refused write is silently lost.

enum class Colmena { MaquinaLocal, UsuarioActual }; // HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER

// Which key under "SOFTWARE\Dorvek" LeerConfiguracion reads.
enum class Seccion { SeccionProducto, SeccionConfiguracion };

std::string LeerConfiguracion(const std::string &valor, Seccion seccion);
std::string LeerRegistro(Colmena colmena, const std::string &raiz, const std::string &clave,
                         const std::string &valor, const std::string &predeterminado);
std::string ConsultarValor(Colmena colmena, const std::string &claveCompleta,
                           const std::string &valor);
// Where the value LeerRegistro (LeerConfiguracion) reads comes from, for a
// report: "FILE:LINE" of its hive's file (on Windows the key's path); empty
// when the value is not set.
std::string OrigenRegistro(Colmena colmena, const std::string &raiz, const std::string &clave,
                           const std::string &valor);
std::string OrigenConfiguracion(const std::string &valor, Seccion seccion);
void EscribirRegistro(Colmena colmena, const std::string &raiz, const std::string &clave,
                      const std::string &valor, std::int32_t numero);
void CrearClave(Colmena colmena, const std::string &claveCompleta);

// Held around settings read in a row, so they come from one reading of
// each hive's file.
using LecturaRegistro = AlmacenRegistro::LecturaUnica;

// For an error's text: the settings file that had lines that did not parse,
// and the first of them. Empty when every line read.
std::string AvisoLineasIlegibles();
