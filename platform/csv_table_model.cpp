#include "csv_table_model.h"
