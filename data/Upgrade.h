// The repairs made to an older database each time the program starts.
#pragma once

class Database;

// Run at every start, before the login: removes products without a code and
// adds the columns that older databases lack. Nothing is caught.
void RunStartupUpgrade(Database &logon);
