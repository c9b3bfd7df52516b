#ifndef ZELVANO_RESOURCES_PRIVATEMODULE_H
#define ZELVANO_RESOURCES_PRIVATEMODULE_H

#include <QFunctionPointer>
#include <QString>

namespace zelvano {

/**
 * @brief The C function @p entry of the program's private module @p fileName (a file name
 * without a folder), loading the module: from the program's own folder (a build tree), else
 * from the folder the install puts the modules in.
 *
 * The programs keep the libraries that only a few commands need (printing, D-Bus, …) in such
 * modules, so that starting them costs no time loading what most runs never use. A module
 * stays loaded until the program ends.
 *
 * @throws std::runtime_error "Cannot load <file>: <reason>" when the module or the function
 *         cannot be loaded.
 */
QFunctionPointer privateModuleEntry(const QString& fileName, const char* entry);

} // namespace zelvano

#endif
