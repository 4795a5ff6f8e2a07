/*
 * Keeps a pointer to the program's resource table and routes each lookup through it; before
 * AfxSetResourceTable runs, every lookup returns null or empty text.
 */
#include "platform/ui/ResourceTable.h"

#include "platform/ui/private/Resources.h"

namespace {

const ResourceTable* g_resources = nullptr;

}  // namespace

void AfxSetResourceTable(const ResourceTable& table)
{
    g_resources = &table;
}

const DialogTemplate* FindDialogTemplate(int id)
{
    return g_resources ? g_resources->findDialogTemplate(id) : nullptr;
}

std::string_view FindString(int id)
{
    return g_resources ? g_resources->findString(id) : std::string_view();
}

const IconGroup* FindIconGroup(int id)
{
    return g_resources ? g_resources->findIconGroup(id) : nullptr;
}
