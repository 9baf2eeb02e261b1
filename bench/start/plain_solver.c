/* The yardstick of mesh3_start_bench: mesh3's job in file mode done in a few
   lines of plain C with doubles. It reads the twelve numbers of Coef.txt (the
   matrix row by row, then the right-hand sides), solves the system by
   Gaussian elimination with row exchanges and back substitution, and prints
   the three currents with two decimals. */
#include <stdio.h>

int main(void) {
  double a[3][4];
  FILE* file = fopen("Coef.txt", "r");
  if (file == NULL) {
    return 2;
  }
  for (int n = 0; n < 12; ++n) {
    if (fscanf(file, "%lf", n < 9 ? &a[n / 3][n % 3] : &a[n - 9][3]) != 1) {
      return 106;
    }
  }
  fclose(file);
  for (int k = 0; k < 3; ++k) {
    int pivot = k;
    for (int i = k + 1; i < 3; ++i) {
      if ((a[i][k] < 0 ? -a[i][k] : a[i][k]) > (a[pivot][k] < 0 ? -a[pivot][k] : a[pivot][k])) {
        pivot = i;
      }
    }
    if (a[pivot][k] == 0) {
      return 200;
    }
    for (int j = 0; j < 4; ++j) {
      const double t = a[k][j];
      a[k][j] = a[pivot][j];
      a[pivot][j] = t;
    }
    for (int i = k + 1; i < 3; ++i) {
      const double factor = a[i][k] / a[k][k];
      for (int j = k; j < 4; ++j) {
        a[i][j] -= factor * a[k][j];
      }
    }
  }
  double J[3];
  for (int i = 2; i >= 0; --i) {
    double sum = a[i][3];
    for (int j = i + 1; j < 3; ++j) {
      sum -= a[i][j] * J[j];
    }
    J[i] = sum / a[i][i];
  }
  printf("J1 = %.2f\nJ2 = %.2f\nJ3 = %.2f\n", J[0], J[1], J[2]);
  return 0;
}
