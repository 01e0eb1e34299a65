// Entry point of the murrak executable.
int main()
{
    return 0;
}
